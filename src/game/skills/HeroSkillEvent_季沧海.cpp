/*
 * Casts by sending one pooled projectile along the hero's row. The detection sets the wish to cast
 * and re-arms the sound; the cast clears the wish, launches the projectile and returns to the
 * cooldown.
 */
#include "game/skills/HeroSkillEvent_季沧海.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/framework/System_Audio_SFX.h"
#include "game/heroes/Controller_Hero.h"
#include "game/heroes/WeaponAttackRange.h"

namespace lh {

void HeroSkillEvent_季沧海::InSkillRaycastDetection() {
  const eng::Vec3 p = transform().position();
  std::optional<eng::RaycastHit2D> hit = eng::Physics2D::Raycast(p.xy(), {1, 0}, rayDistance_季沧海, targetLayer);
  if (!hit) {
    isSkillOK = false;
    return;
  }
  // Tests the enemy's world x, not its distance: from a hero at x = -3 the ray reaches 6.0, so an
  // enemy at 5.0 is hit yet leaves isSkillOK as it was, while one at 4.0 sets it.
  if (hit->transform->position().x > kEngageMaxX) return;  // still coming: nothing changes
  isSkillOK = true;
  isPlaySFX = false;
}

void HeroSkillEvent_季沧海::TriggerHeroSkill() {
  HeroSkillEvent::TriggerHeroSkill();
  isSkillOK = false;
  skillState = SkillState::InCD;  // no timed phase: the cooldown starts at once
  GenerateSkillObjects();
  // Once per successful detection: a cast that only the start wait allowed is silent.
  if (!isPlaySFX && heroName == "HeroCard_季沧海") {
    if (System_Audio_SFX* sfx = System_Audio_SFX::Instance()) sfx->PlaySFX("Hero_季沧海", "Skill");
    isPlaySFX = true;
  }
}

void HeroSkillEvent_季沧海::GenerateSkillObjects() {
  const eng::Vec3 p = transform().position();
  eng::GameObject* projectile = ObjectPoolManager::Release(skillObject_季沧海, {p.x, p.y, 0});
  WeaponAttackRange* range = projectile ? projectile->GetComponent<WeaponAttackRange>() : nullptr;
  // Row, damage and sorting are set on each launch, since a pooled projectile may still hold those
  // of an earlier one.
  if (range && controller_Hero)
    range->SetWeaponData(controller_Hero->row, skillValue, controller_Hero->sortingLayer,
                         controller_Hero->sortingOrder);
}

}  // namespace lh
