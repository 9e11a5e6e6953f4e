/*
 * Binds four clip event names to handlers on creation and unbinds them on destruction. The attack
 * event goes on to the controller, which decides whether the blow lands, and the death event
 * deactivates the object.
 */
#include "game/enemies/ClipAnimationEvent_Enemy.h"

#include "engine/anim/clip_animator.h"
#include "engine/core/game_object.h"
#include "game/enemies/Controller_Enemy.h"

namespace lh {

void ClipAnimationEvent_Enemy::Awake() {
  controller_Enemy = GetComponent<Controller_Enemy>();
  if (auto* animator = GetComponent<eng::ClipAnimator>()) {
    animator->RegisterEvent(*this, "Event_PlaySFX_Attack", [this] { Event_PlaySFX_Attack(); });
    // The string is the lookup name, so its spelling must match the event in the clips.
    animator->RegisterEvent(*this, "Event_Attcak", [this] { Event_Attcak(); });
    animator->RegisterEvent(*this, "Event_PlaySFX_Die", [this] { Event_PlaySFX_Die(); });
    animator->RegisterEvent(*this, "Event_Die", [this] { Event_Die(); });
  }
}

void ClipAnimationEvent_Enemy::OnDestroy() {
  if (auto* animator = GetComponent<eng::ClipAnimator>()) animator->UnregisterEvents(*this);
}

void ClipAnimationEvent_Enemy::Event_PlaySFX_Attack() {}

void ClipAnimationEvent_Enemy::Event_Attcak() {
  if (controller_Enemy) controller_Enemy->Event_Attack();
}

void ClipAnimationEvent_Enemy::Event_PlaySFX_Die() {}

// Deactivating also runs the controller's OnDisable, which refills health and clears isInScene for
// the next life.
void ClipAnimationEvent_Enemy::Event_Die() { gameObject().SetActive(false); }

}  // namespace lh
