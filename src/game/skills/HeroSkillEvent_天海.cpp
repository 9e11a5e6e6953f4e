#include "game/skills/HeroSkillEvent_天海.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sorting_group.h"
#include "game/heroes/Controller_Hero.h"

namespace lh {

void HeroSkillEvent_天海::SetSkillImageLayer() {
  eng::GameObject* picture = skillObject_天海.Get();
  eng::SortingGroup* group = picture ? picture->GetComponent<eng::SortingGroup>() : nullptr;
  if (!group || !controller_Hero) return;
  group->SetSortingLayer(controller_Hero->sortingLayer);
  group->SetSortingOrder(controller_Hero->sortingOrder + 1);
}

void HeroSkillEvent_天海::InSkillRaycastDetection() {
  // He casts from Attack alone, and only his detection makes him attack, after his controller has
  // ticked: in any other state nobody reads the answer before his next look.
  if (controller_Hero && controller_Hero->state != State_Easy::Attack) return;
  const eng::Vec3 p = transform().position();
  if (!physics_) physics_ = &gameObject().world().Service<eng::PhysicsWorld>();
  isSkillOK = physics_->RaycastCollider(p.xy(), {1, 0}, rayDistance_天海, targetLayer) != nullptr;
}

void HeroSkillEvent_天海::TriggerHeroSkill() {
  HeroSkillEvent::TriggerHeroSkill();
  isSkillOK = false;
  skillState = SkillState::InSkillTime;
  if (eng::GameObject* picture = skillObject_天海.Get()) picture->SetActive(true);
  // The guard: while it stands, the hero's BeHit scales the damage by his skill value.
  if (controller_Hero) controller_Hero->isInSkillTime_天海 = true;
  EndSkill_天海(kSkillSeconds);
}

void HeroSkillEvent_天海::EndSkill_天海(float time) {
  Invoke(
      [this] {
        if (eng::GameObject* picture = skillObject_天海.Get()) picture->SetActive(false);
        if (controller_Hero) {
          controller_Hero->isInSkillTime_天海 = false;
          const float health = controller_Hero->HeroHealth();
          controller_Hero->HeroHealth(health + health * kHealShare);  // 5 % of the current health, capped
        }
        skillState = SkillState::InCD;
      },
      time);
}

}  // namespace lh
