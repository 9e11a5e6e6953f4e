#pragma once
// One enemy kind's numbers; and the enemy file's columns.

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/DataColumns.h"

namespace lh {

struct EnemyData {
  /// Free label, not read by any rule.
  std::string id;
  /// Lookup key; equals the enemy template's `enemyName` (the kind's name, "普通僵尸").
  std::string name;
  /// Health (armed or not).
  std::int32_t health = 0;
  /// Damage per blow without a blade.
  std::int32_t attack = 0;
  /// Walking speed; the enemy walks at a tenth of it in units per second.
  float moveSpeed = 0;
  /// Upper bound of the random extra speed (units per second).
  float changeSpeed = 0;
  /// Damage per blow with a 太刀.
  float attack_太刀 = 0;
  /// Damage per blow with a 长剑.
  float attack_长剑 = 0;
  /// Damage per blow with a 阔刀.
  float attack_阔刀 = 0;
  /// Score for a kill while unarmed.
  float score = 0;
  /// Score for a kill while carrying a blade.
  float attackScore = 0;
  /// Health bonus of an armed enemy (copied by the enemy; no rule uses it).
  float weaponHealth = 0;
};

/// enemies.csv: one header line, then one row per zombie kind, looked up by `name`.
struct EnemyFile {
  using Record = EnemyData;
  /// The file's name in the data folder.
  static constexpr std::string_view kName = "enemies.csv";
  /// Lines before the first row, skipped whatever they hold.
  static constexpr int kHeaderLines = 1;
  /// The lookup key: the first row whose key matches wins.
  static constexpr auto kKey = &EnemyData::name;
  /// The table's rows field, under its name in the game.
  struct Rows {
    /// The zombie kinds in file order.
    std::vector<EnemyData> enemyDatas;
  };
  /// Where the table template finds its rows.
  static constexpr auto kRows = &Rows::enemyDatas;
  static constexpr std::array kColumns{
      columns::Text("id", &EnemyData::id, {"free label", "", ""}),
      columns::Text("name", &EnemyData::name, {"the kind", "", "the seven names"}),
      columns::WholeNumber("health", &EnemyData::health, {1, limits::kPoints},
                           {"health, armed or not", "points", "60 – 2000"}),
      columns::WholeNumber("attack", &EnemyData::attack, {0, limits::kPoints},
                           {"damage of one unarmed blow (two blows in five hit)", "points", "5 – 60"}),
      columns::Number("moveSpeed", &EnemyData::moveSpeed, {0, limits::kWorldUnits},
                      {"walking speed. The enemy walks at a tenth of it. A new enemy's first life walks at about "
                       "three times that",
                       "tenths of a world unit per second", "0.8 – 3"}),
      columns::Number("changeSpeed", &EnemyData::changeSpeed, {0, limits::kWorldUnits},
                      {"upper bound of a random extra speed drawn per enemy (added as it is, not divided by ten)",
                       "world units per second", "0 – 0.1"}),
      columns::Number("attack_太刀", &EnemyData::attack_太刀, {0, limits::kPoints},
                      {"damage of one blow with a 太刀", "points", "10 – 80"}),
      columns::Number("attack_长剑", &EnemyData::attack_长剑, {0, limits::kPoints},
                      {"damage of one blow with a 长剑", "points", "10 – 80"}),
      columns::Number("attack_阔刀", &EnemyData::attack_阔刀, {0, limits::kPoints},
                      {"damage of one blow with a 阔刀", "points", "10 – 90"}),
      columns::Number("score", &EnemyData::score, {0, limits::kScore},
                      {"score for killing it unarmed", "points", "5 – 200"}),
      columns::Number("attackScore", &EnemyData::attackScore, {0, limits::kScore},
                      {"score for killing it while it carries a blade", "points", "10 – 250"}),
      columns::Number("weaponHealth", &EnemyData::weaponHealth, {0, limits::kPoints},
                      {"health bonus for carrying a blade. It is copied, but no rule uses it yet: armed enemies "
                       "have the plain `health`",
                       "points", "0 – 300"}),
  };
};

}  // namespace lh
