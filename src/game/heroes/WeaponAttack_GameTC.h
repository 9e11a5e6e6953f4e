#pragma once
// The row clearer at the left end of a row: still and harmless until an enemy touches it, then it
// drives right at 2 units a second killing every enemy it touches, and is gone at x = 5.

#include "engine/core/component.h"

namespace eng {
class Collider2D;
}

namespace lh {

class WeaponAttack_GameTC : public eng::Component {
 public:
  /// The row clearer drives: set by the first enemy contact, which also wakes it from its rest.
  bool isEnabled = false;
  /// Its running sound has played.
  bool isPlaySFX = false;

  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
};

}  // namespace lh
