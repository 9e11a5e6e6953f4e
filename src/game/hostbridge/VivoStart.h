#pragma once
// The consent flow: an entry screen (m_index 0) moves on to the scene "Policy" after 2 seconds;
// on the policy screen, agreeing opens the menu (build index 1) and refusing stays.

#include "engine/core/component.h"

namespace lh {

class VivoStart : public eng::Component {
 public:
  /// 0: the entry screen, which moves on by itself; any other value: a screen of agree and refuse.
  int m_index = 0;
  /// Seconds before the entry screen moves on.
  static constexpr float kEntryDelay = 2;
  /// Build index of the menu scene.
  static constexpr int kMenuSceneIndex = 1;

  void Start() override;
  /// Loads the scene "Policy" (a delayed call).
  void OpenPolicy();
  /// The agree button: loads the menu scene.
  void Agree();
  /// The refuse button: does nothing; the player stays.
  void Refuse();
};

}  // namespace lh
