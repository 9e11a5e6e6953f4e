/*
 * Converts between the enumerations and their declared names through one name array per
 * enumeration. An array index is the enumerator's value, so the same arrays serve both directions:
 * indexing gives a name, a linear search gives a value. A value outside its array has the empty
 * name, and the test for declared weapons rests on that.
 */
#include "game/data/DataEnums.h"

#include "game/data/CsvReader.h"

namespace lh {
namespace {
// Entry i must name the WeaponType of value i; reordering one without the other changes what both
// `ToString` and `ParseWeaponType` return.
constexpr std::array<std::string_view, 9> kWeaponNames = {
    "weapon_Melee_拳",   "weapon_Melee_太刀",     "weapon_Melee_长剑",
    "weapon_Melee_阔刀", "weapon_LongRange_火铳", "weapon_LongRange_玉米炮",
    "weapon_火炮炸开",   "weapon_Skill_季沧海",   "weapon_LongRange_豌豆五眼铳",
};
constexpr std::array<std::string_view, 7> kEnemyNames = {
    "嘟嘟僵尸", "撑杆跳僵尸", "伴舞僵尸", "普通僵尸", "橄榄球僵尸", "铁桶僵尸", "巨人僵尸",
};
constexpr std::array<std::string_view, 4> kEnemyWeaponNames = {"无", "太刀", "长剑", "阔刀"};
constexpr std::array<std::string_view, 4> kCardTypeNames = {"角色", "武器", "魂玉", "僵尸"};

template <std::size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, std::int32_t v) {
  // The sign is tested before the cast, since a negative value would turn into a huge index.
  return v >= 0 && static_cast<std::size_t>(v) < N ? names[static_cast<std::size_t>(v)] : std::string_view{};
}
}  // namespace

std::string_view ToString(WeaponType t) { return NameOf(kWeaponNames, static_cast<std::int32_t>(t)); }
std::string_view ToString(EnemyType t) { return NameOf(kEnemyNames, static_cast<std::int32_t>(t)); }
std::string_view ToString(EnemyWeapon t) { return NameOf(kEnemyWeaponNames, static_cast<std::int32_t>(t)); }
std::string_view ToString(CardType t) { return NameOf(kCardTypeNames, static_cast<std::int32_t>(t)); }

// Works because no entry of `kWeaponNames` is empty: 8 has a name and is declared, 9 gets "" and
// is not.
bool IsDeclared(WeaponType t) { return !ToString(t).empty(); }

std::optional<WeaponType> ParseWeaponType(std::string_view text) {
  std::string_view s = TrimSpace(text);
  for (std::size_t i = 0; i < kWeaponNames.size(); ++i)
    if (s == kWeaponNames[i]) return static_cast<WeaponType>(i);
  std::int32_t v = 0;
  // No range check here: "3" gives weapon_Melee_阔刀, but "42" gives a WeaponType without a name, so
  // a caller that needs a real weapon must also ask `IsDeclared`.
  if (ParseCsvInt(s, v) == NumberParse::Ok) return static_cast<WeaponType>(v);
  return std::nullopt;
}

// Unlike `ParseWeaponType`, this neither trims white space nor accepts a number.
std::optional<EnemyType> EnemyTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kEnemyNames.size(); ++i)
    if (name == kEnemyNames[i]) return static_cast<EnemyType>(i);
  return std::nullopt;
}

}  // namespace lh
