#pragma once
// Looks for enemies in front of the hero every frame and switches it between Idle and Attack: a
// box for the broad blade, a ray for every other weapon (engaging only enemies at x <= 4.0).
// Remembers the last enemy seen, the corn cannon's target.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
class PhysicsWorld;
class Transform;
}  // namespace eng

namespace lh {

class Controller_Hero;

class HeroAttackRaycastDetection : public eng::Component {
 public:
  /// The hero on this object, fetched on creation.
  Controller_Hero* controller_Hero = nullptr;
  /// Offset of the detection box a hero with the 阔刀 uses instead of the ray.
  eng::Vec3 offset_阔刀{0.3f, 0, 0};
  /// Direction of the ray of every other weapon: along the row, to the right.
  eng::Vec2 direction_Other{1, 0};
  /// Reach of the ray; a weapon card sets it to the new weapon's range.
  float rayDistance = 10;
  /// The enemies' physics layers (set in the template).
  int targetLayer = 0;

  /// The last enemy detected (kept while none is).
  eng::Transform* GetEnemyTransform() const { return enemyTransform.Get(); }

  void Awake() override;
  void Update() override;

 private:
  void BoxDetection();
  void RayDetection();
  eng::Ref<eng::Transform> enemyTransform;
  eng::PhysicsWorld* physics_ = nullptr;  // the hero's world's, fetched on creation
  bool startsAttacks_ = true;             // false for 白泽, who only follows what it sees
};

}  // namespace lh
