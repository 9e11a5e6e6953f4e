#pragma once
// Hides its own object a set time after activation. In UI mode its image drains from full to
// empty over that time first (the card cooldown overlay); in World mode it is a plain timer (the
// wave banner). Counts game time, so it stops while the game is paused.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class Image;
}

namespace lh {

class DelayCancleObjectActivate : public eng::Component {
 public:
  /// Seconds until the object hides.
  float coolDowns = 5;
  /// Seconds since activation.
  float currentCoolDowns = 0;
  /// true: UI mode (the image drains); false: World mode.
  bool isUI = false;
  /// UI mode: the own image with a fill amount, fetched on creation.
  eng::Ref<eng::Image> image_CoolDowns;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
};

}  // namespace lh
