#pragma once
// Receives the named events of an enemy animated by keyframe clips instead of a skeleton: the
// attack blow goes to the controller, the end of the death clip returns the enemy to its pool.

#include "engine/core/component.h"

namespace lh {

class Controller_Enemy;

class ClipAnimationEvent_Enemy : public eng::Component {
 public:
  /// The enemy's controller on this object, found on creation.
  Controller_Enemy* controller_Enemy = nullptr;

  void Event_PlaySFX_Attack();
  void Event_Attcak();
  void Event_PlaySFX_Die();
  void Event_Die();

  /// Finds the controller and makes the four handlers reachable by name from the object's clips.
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace lh
