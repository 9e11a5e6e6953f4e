#pragma once
// The attack ranges ("Prefabs/WeaponAttackRange/WeaponAttackRange_" + weapon word), the corn
// shell's burst, the 季沧海 skill projectile, the effects, the health bars of heroes and enemies,
// and the row clearer.

#include <array>
#include <string_view>

#include "engine/core/math.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace lh {

class Controller_Enemy;
class Controller_Hero;

inline constexpr const char* kAttackRangePathPrefix = "Prefabs/WeaponAttackRange/WeaponAttackRange_";
/// The weapon words of the seven hero weapons, in the order 0, 1, 2, 3, 4, 8, 5.
inline constexpr std::array<std::string_view, 7> kHeroWeaponWords = {"拳头", "太刀",       "长剑",  "阔刀",
                                                                     "火铳", "豌豆五眼铳", "玉米炮"};
inline constexpr const char* kCornBurstPath = "Prefabs/WeaponAttackRange/WeaponAttackRange_火炮炸开";
inline constexpr const char* kSkillProjectilePath = "Prefabs/WeaponAttackRange/WeaponAttackRange_季沧海";
/// Effects: the mark of each enemy hit by the 季沧海 skill projectile (the skills' own effects are
/// in SkillPrefabs.h).
inline constexpr const char* kVfx季沧海Path = "Prefabs/VFX/VFX_季沧海";
inline constexpr std::array<const char*, 1> kVfxPaths = {kVfx季沧海Path};

/// Registers the nine attack-range templates (seven weapons, burst, skill projectile) and the
/// effect templates.
void RegisterWeaponPrefabs();

/// Makes `holder` (a child of the owner, above it) the owner's health bar: a dark back and a fill
/// whose local y is its length, turned so that it runs left to right and drains towards the left.
void AddHeroHealthBar(eng::GameObject& holder, Controller_Hero& owner);
void AddEnemyHealthBar(eng::GameObject& holder, Controller_Enemy& owner);

/// One row clearer at (x, y) for `row`: the lawn mower picture on "Plant_" + row, a trigger box on
/// the row-clearer layer.
eng::GameObject& CreateRowClearer(eng::World& world, int row, eng::Vec3 position);

}  // namespace lh
