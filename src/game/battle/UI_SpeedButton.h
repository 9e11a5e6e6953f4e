#pragma once
// The battle's fast-forward button: each click moves the battle on to the next speed, 1×, 2×, 3×
// and back to 1×. At 2× and 3× the world runs two or three whole frames of the same delta in each
// frame it draws (never one larger step, which would let a bullet pass an enemy), so everything,
// the enemies' waves and the card cooldowns included, simply goes faster; a pause or the game
// over still stops it all (their time scale of 0 makes every one of those frames stand still).
// Leaving the battle puts the world back to 1×.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace lh {

class UI_SpeedButton : public eng::Component {
 public:
  static constexpr int kSpeeds = 3;
  /// The button's face, one picture per speed ("Sprites/Panel/Speed_" + speed).
  eng::Ref<eng::Image> image;
  /// The label under the arrows ("2×").
  eng::Ref<eng::Text> label;

  /// The speed now, 1 to 3.
  int speed() const { return speed_; }
  /// The click: the next speed (after 3×, 1× again).
  void NextSpeed();
  /// Sets the speed (clamped to 1..3), the world's frames per drawn frame and the face.
  void SetSpeed(int speed);

  void OnEnable() override;
  void OnDisable() override;

 private:
  int speed_ = 1;
};

}  // namespace lh
