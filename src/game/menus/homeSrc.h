#pragma once
// The menu's level entry: opens the level after the one stored under "Level".

#include "engine/core/component.h"

namespace lh {

/// The key-value store key of the stored level (0 when absent); the scene to open is its value + 1.
inline constexpr const char* kLevelKey = "Level";

class homeSrc : public eng::Component {
 public:
  /// The start-game button: loads the scene named "Level" + 1 ("1" for a fresh installation). A
  /// level with no scene is logged and nothing opens.
  void 开始游戏();
};

}  // namespace lh
