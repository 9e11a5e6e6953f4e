#pragma once
// A world picture that must be seen over the battle UI: a collected sun on its way into the sun
// counter (the card bank would hide it for the last stretch), the card and the shovel the player
// drags out of the bank. While it is lifted its sprite renderer is off in the world and the
// canvas's UI_SpritesOnTop draws it instead, over the card bank and under the panels.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class SpriteRenderer;
}

namespace lh {

class SpriteOnTop : public eng::Component {
 public:
  /// Name of the scene object that carries the battle's UI_SpritesOnTop.
  static constexpr const char* kLayerName = "SpritesOnTop";

  /// When the picture is lifted; empty: whenever the object is active.
  std::function<bool()> liftedWhen;
  /// Higher orders are drawn over lower ones.
  int order = 0;

  /// The picture drawn on top.
  eng::SpriteRenderer* renderer() const;
  /// Whether it is drawn over the UI now.
  bool lifted() const { return lifted_; }

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Lift(bool on);

  bool registered_ = false;
  bool lifted_ = false;
};

}  // namespace lh
