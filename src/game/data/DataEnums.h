#pragma once
// The enumerations shared by the data tables and the fighting characters, with their declared
// names as they appear in the data files and the skeleton conventions.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lh {

/// A hero's weapon, and the kind of an attack range.
enum class WeaponType : std::int32_t {
  weapon_Melee_拳 = 0,
  weapon_Melee_太刀 = 1,
  weapon_Melee_长剑 = 2,
  weapon_Melee_阔刀 = 3,
  weapon_LongRange_火铳 = 4,
  weapon_LongRange_玉米炮 = 5,
  weapon_火炮炸开 = 6,
  weapon_Skill_季沧海 = 7,
  weapon_LongRange_豌豆五眼铳 = 8,
};

/// The seven zombie kinds; each enemy template's `enemyName` is its kind's name.
enum class EnemyType : std::int32_t {
  嘟嘟僵尸 = 0,
  撑杆跳僵尸 = 1,
  伴舞僵尸 = 2,
  普通僵尸 = 3,
  橄榄球僵尸 = 4,
  铁桶僵尸 = 5,
  巨人僵尸 = 6,
};

/// The blade an enemy carries.
enum class EnemyWeapon : std::int32_t {
  无 = 0,
  太刀 = 1,
  长剑 = 2,
  阔刀 = 3,
};

enum class CardType : std::int32_t {
  角色 = 0,
  武器 = 1,
  魂玉 = 2,
  僵尸 = 3,
};

inline constexpr std::array<WeaponType, 9> kAllWeaponTypes = {
    WeaponType::weapon_Melee_拳,   WeaponType::weapon_Melee_太刀,     WeaponType::weapon_Melee_长剑,
    WeaponType::weapon_Melee_阔刀, WeaponType::weapon_LongRange_火铳, WeaponType::weapon_LongRange_玉米炮,
    WeaponType::weapon_火炮炸开,   WeaponType::weapon_Skill_季沧海,   WeaponType::weapon_LongRange_豌豆五眼铳,
};
inline constexpr std::array<EnemyType, 7> kAllEnemyTypes = {
    EnemyType::嘟嘟僵尸,   EnemyType::撑杆跳僵尸, EnemyType::伴舞僵尸, EnemyType::普通僵尸,
    EnemyType::橄榄球僵尸, EnemyType::铁桶僵尸,   EnemyType::巨人僵尸,
};

/// The declared name ("weapon_LongRange_火铳"), or "" for a value that has none.
std::string_view ToString(WeaponType t);
std::string_view ToString(EnemyType t);
std::string_view ToString(EnemyWeapon t);
std::string_view ToString(CardType t);

/// Whether `t` is one of the declared values.
bool IsDeclared(WeaponType t);

/// A weapon by its declared name (exact, case-sensitive) or by its decimal value; surrounding
/// white space is ignored. A number is taken as the value itself, declared or not.
std::optional<WeaponType> ParseWeaponType(std::string_view text);
/// An enemy kind by its declared name (exact).
std::optional<EnemyType> EnemyTypeFromName(std::string_view name);

}  // namespace lh
