#pragma once
// The battle's hint timer: after every 60 seconds of running game time it shows the hint box and
// pauses the battle through the panel controller. It counts game time, so a pause or the game-over
// freeze adds nothing and a resumed battle counts on from where it stopped.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
}

namespace lh {

class UI_GameOver;

class ShowTiShi : public eng::Component {
 public:
  /// Seconds of game time between two hints.
  static constexpr float kHintSeconds = 60.0f;

  /// The hint box.
  eng::Ref<eng::GameObject> TiShiKuang;
  /// Seconds counted since the last hint.
  float DingShi = 0;
  /// Declared by the scene; nothing reads it.
  bool Isshow = false;
  /// The panel controller that pauses.
  eng::Ref<UI_GameOver> gameOver;

  void Update() override;
};

}  // namespace lh
