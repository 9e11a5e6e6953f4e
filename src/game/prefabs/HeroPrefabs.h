#pragma once
// The heroes: "Prefabs/Hero/" + each hero-card name.

#include "game/data/CardNames.h"

namespace lh {

/// The hero's body collider (around the skeleton, whose origin is the body's centre).
inline constexpr float kHeroColliderWidth = 0.8f;
inline constexpr float kHeroColliderHeight = 1.1f;

/// Registers one hero per hero card: tag "Hero" on the Hero layer, the skeleton
/// "skeletons/<card>.json" (default skin, loop flag on), a trigger box, HeroSpineAnimation,
/// Controller_Hero with the fist, HeroAttackEvent, HeroAttackRaycastDetection (enemy layer),
/// HeroSwitchWeapon, the hero's skill with its skill objects (AddHeroSkill), and the health bar on a
/// child "HealthBar".
void RegisterHeroPrefabs();

}  // namespace lh
