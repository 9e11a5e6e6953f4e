/*
 * Drops one pooled sun at the hero's position per cast and returns straight to the cooldown,
 * without a timed phase.
 */
#include "game/skills/HeroSkillEvent_白泽.h"

#include "engine/core/game_object.h"
#include "game/framework/ObjectPoolManager.h"

namespace lh {

void HeroSkillEvent_白泽::TriggerHeroSkill() {
  HeroSkillEvent::TriggerHeroSkill();
  isSkillOK = false;
  const eng::Vec3 p = transform().position();
  ObjectPoolManager::Release(sun, {p.x, p.y, kSunZ});
  skillState = SkillState::InCD;
}

}  // namespace lh
