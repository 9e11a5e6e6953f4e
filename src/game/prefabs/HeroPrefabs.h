#pragma once
// The heroes: "Prefabs/Hero/" + each hero-card name.

#include <array>
#include <string_view>

namespace lh {

inline constexpr std::array<std::string_view, 5> kHeroCardNames = {"HeroCard_天海", "HeroCard_季沧海",
                                                                   "HeroCard_宁红夜", "HeroCard_白泽", "HeroCard_胡桃"};

/// The hero's body collider (around the skeleton, whose origin is the body's centre).
inline constexpr float kHeroColliderWidth = 0.8f;
inline constexpr float kHeroColliderHeight = 1.1f;

/// Registers one hero per hero card: tag "Hero" on the Hero layer, the skeleton
/// "skeletons/<card>.json" (default skin, loop flag on), a trigger box, HeroSpineAnimation,
/// Controller_Hero with the fist, HeroAttackEvent, HeroAttackRaycastDetection (enemy layer),
/// HeroSwitchWeapon, and the health bar on a child "HealthBar".
void RegisterHeroPrefabs();

}  // namespace lh
