#pragma once
// One weapon's numbers; and the weapon file's columns.

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/DataColumns.h"
#include "game/data/DataEnums.h"

namespace lh {

struct WeaponData {
  /// Free label, not read by any rule.
  std::string id;
  /// Lookup key.
  WeaponType weaponType = WeaponType::weapon_Melee_拳;
  /// Display name, not read by any rule.
  std::string name;
  /// Attack of a hero holding this weapon, before the hero's multiplier.
  std::int32_t attack = 0;
  /// Reach; a hero taking this weapon detects enemies this far.
  float attackRange = 0;
  /// Speed of the moving hit area or bullet (units per second); the corn shell's flight time.
  float moveSpeed = 0;
};

/// weapons.csv: one header line, then one row per WeaponType, looked up by `weaponType`.
struct WeaponFile {
  using Record = WeaponData;
  /// The file's name in the data folder.
  static constexpr std::string_view kName = "weapons.csv";
  /// Lines before the first row, skipped whatever they hold.
  static constexpr int kHeaderLines = 1;
  /// The lookup key: the first row whose key matches wins.
  static constexpr auto kKey = &WeaponData::weaponType;
  /// The table's rows field, under its name in the game.
  struct Rows {
    /// The weapons in file order.
    std::vector<WeaponData> weaponDatas;
  };
  /// Where the table template finds its rows.
  static constexpr auto kRows = &Rows::weaponDatas;
  static constexpr std::array kColumns{
      columns::Text("id", &WeaponData::id, {"free label", "", ""}),
      columns::Weapon("weaponType", &WeaponData::weaponType, {"the weapon (see above)", "name or number", ""}),
      columns::Text("name", &WeaponData::name, {"display name, not read by any rule", "", ""}),
      columns::WholeNumber(
          "attack", &WeaponData::attack, {0, limits::kPoints},
          {"damage of one attack of a hero holding this weapon, before the hero's multiplier", "points", "10 – 80"}),
      columns::Number("attackRange", &WeaponData::attackRange, {0, limits::kWorldUnits},
                      {"how far ahead a hero with this weapon detects enemies (one lawn cell is about 1)",
                       "world units", "melee 1 – 2.5, guns 6 – 10"}),
      columns::Number("moveSpeed", &WeaponData::moveSpeed, {0, limits::kWorldUnits},
                      {"speed of the moving hit: the long-sword wave, the bullets and the 季沧海 projectile",
                       "world units per second", "3 – 15"}),
  };
};

}  // namespace lh
