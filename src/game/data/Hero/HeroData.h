#pragma once
// One hero's numbers; and the hero file's columns.

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/DataColumns.h"

namespace lh {

struct HeroData {
  /// Free label, not read by any rule.
  std::string id;
  /// Lookup key; equals the hero's `heroName` (its card name, "HeroCard_天海").
  std::string name;
  /// Starting and maximum health.
  std::int32_t health = 0;
  /// Attack before the first weapon change.
  std::int32_t attack = 0;
  /// The skill's strength; what it means depends on the hero.
  float skillValue = 0;
  /// Multiplier on the attack of 太刀, 长剑 and 阔刀.
  float weapon_MeleeAttack = 0;
  /// Multiplier on the attack of 火铳 and 玉米炮.
  float weapon_LongRangeAttack = 0;
  /// Seconds before the first skill use.
  float skillCDInStart = 0;
  /// Seconds between later skill uses.
  float skillCDInPlay = 0;
};

/// heroes.csv: one header line, then one row per hero, looked up by `name`.
struct HeroFile {
  using Record = HeroData;
  /// The file's name in the data folder.
  static constexpr std::string_view kName = "heroes.csv";
  /// Lines before the first row, skipped whatever they hold.
  static constexpr int kHeaderLines = 1;
  /// The lookup key: the first row whose key matches wins.
  static constexpr auto kKey = &HeroData::name;
  /// The table's rows field, under its name in the game.
  struct Rows {
    /// The heroes in file order.
    std::vector<HeroData> heroDatas;
  };
  /// Where the table template finds its rows.
  static constexpr auto kRows = &Rows::heroDatas;
  static constexpr std::array kColumns{
      columns::Text("id", &HeroData::id, {"free label", "", ""}),
      columns::Text("name", &HeroData::name, {"the hero's card name, `HeroCard_` + hero", "", "the five hero cards"}),
      columns::WholeNumber("health", &HeroData::health, {1, limits::kPoints},
                           {"starting and maximum health", "points", "150 – 600"}),
      columns::WholeNumber("attack", &HeroData::attack, {0, limits::kPoints},
                           {"damage of one attack until the hero is first given a weapon card (the weapon's "
                            "multiplier does not apply to it)",
                            "points", "5 – 40"}),
      columns::Number("skillValue", &HeroData::skillValue, {0, limits::kPoints},
                      {"strength of the skill (see below)", "depends on the hero", ""}),
      columns::Number("weapon_MeleeAttack", &HeroData::weapon_MeleeAttack, {0, limits::kFactor},
                      {"multiplier on the `attack` of 太刀, 长剑 and 阔刀", "factor", "0.5 – 2"}),
      columns::Number(
          "weapon_LongRangeAttack", &HeroData::weapon_LongRangeAttack, {0, limits::kFactor},
          {"multiplier on the `attack` of 火铳 and 玉米炮 (豌豆五眼铳 is never multiplied)", "factor", "0.5 – 2"}),
      columns::Number("skillCDInStart", &HeroData::skillCDInStart, {0, limits::kSeconds},
                      {"wait before the first skill use, from the hero's arrival", "seconds", "3 – 20"}),
      columns::Number("skillCDInPlay", &HeroData::skillCDInPlay, {0, limits::kSeconds, true},
                      {"cooldown between later skill uses", "seconds", "10 – 40"}),
  };
};

}  // namespace lh
