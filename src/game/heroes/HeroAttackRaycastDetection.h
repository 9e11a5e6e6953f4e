#pragma once
// Looks for enemies in front of the hero every frame and switches it between Idle and Attack: a
// box for the broad blade, a ray for every other weapon (engaging only enemies at x <= 4.0).
// Remembers the last enemy seen, the corn cannon's target.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
class Transform;
}

namespace lh {

class Controller_Hero;

class HeroAttackRaycastDetection : public eng::Component {
 public:
  Controller_Hero* controller_Hero = nullptr;  // on this object, fetched on creation
  eng::Vec3 offset_阔刀{0.3f, 0, 0};
  eng::Vec2 direction_Other{1, 0};
  /// Reach of the ray; a weapon card sets it to the new weapon's range.
  float rayDistance = 10;
  int targetLayer = 0;  // the enemies' physics layers (template)

  /// The last enemy detected (kept while none is).
  eng::Transform* GetEnemyTransform() const { return enemyTransform.Get(); }

  void Awake() override;
  void Update() override;

 private:
  void BoxDetection();
  void RayDetection();
  eng::Ref<eng::Transform> enemyTransform;
};

}  // namespace lh
