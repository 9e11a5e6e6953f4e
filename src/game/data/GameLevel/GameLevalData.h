#pragma once
// One wave of a battle: its groups, timing, blade chance, sun interval and enemy mix; and the
// level file's columns.

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/DataColumns.h"

namespace lh {

struct GameLevalData {
  /// Free label, not read by any rule.
  std::string id;
  /// The wave number this row applies to; the lookup key.
  std::int32_t name = 0;
  /// Spawn groups in the wave.
  std::int32_t totalGenratedNumber = 0;
  /// Fewest seconds between two groups.
  float minTime = 0;
  /// Most seconds between two groups.
  float maxTime = 0;
  /// Smallest group.
  std::int32_t minGenratedNumber = 0;
  /// One more than the biggest group (the group size's upper bound is exclusive).
  std::int32_t maxGenratedNumber = 0;
  /// Seconds of quiet before the wave's first group.
  float waiteTime = 0;
  /// Whether enemies of this wave may carry blades.
  bool isHaveWeaponEnemy = false;
  /// Percent chance (0..100) that such an enemy is armed.
  float generateProbability_HaveWeapon = 0;
  /// Fewest seconds between two suns from the sky (a whole number).
  float minGenerateSun = 0;
  /// Most seconds between two suns from the sky (a whole number).
  float maxGenerateSun = 0;
  /// Spawn weight in percent of 普通僵尸 (PT: 普通 pǔtōng, plain).
  float enemyType_PT = 0;
  /// Spawn weight of 伴舞僵尸 (WB: 舞伴 wǔbàn, dance partner).
  float enemyType_WB = 0;
  /// Spawn weight of 嘟嘟僵尸 (DD: 嘟嘟 dūdū, the tooting one).
  float enemyType_DD = 0;
  /// Spawn weight of 铁桶僵尸 (TT: 铁桶 tiětǒng, iron bucket).
  float enemyType_TT = 0;
  /// Spawn weight of 撑杆跳僵尸 (CG: 撑杆 chēnggān, pole vault).
  float enemyType_CG = 0;
  /// Spawn weight of 橄榄球僵尸 (GLQ: 橄榄球 gǎnlǎnqiú, rugby ball).
  float enemyType_GLQ = 0;
  /// Spawn weight of 巨人僵尸 (JR: 巨人 jùrén, giant).
  float enemyType_JR = 0;
};

/// levels.csv: two header lines (the second holds Chinese labels), then one row per wave, looked
/// up by `name`.
struct LevelFile {
  using Record = GameLevalData;
  /// The file's name in the data folder.
  static constexpr std::string_view kName = "levels.csv";
  /// Lines before the first row, skipped whatever they hold.
  static constexpr int kHeaderLines = 2;
  /// The lookup key: the first row whose key matches wins.
  static constexpr auto kKey = &GameLevalData::name;
  /// The table's rows field, under its name in the game.
  struct Rows {
    /// The waves in file order.
    std::vector<GameLevalData> gameLevalDatas;
  };
  /// Where the table template finds its rows.
  static constexpr auto kRows = &Rows::gameLevalDatas;
  static constexpr std::array kColumns{
      columns::Text("id", &GameLevalData::id, {"free label", "", ""}),
      columns::WholeNumberKey("name", &GameLevalData::name, {"the wave number", "", "1 – N"}),
      columns::WholeNumber("totalGenratedNumber", &GameLevalData::totalGenratedNumber, {1, limits::kCount},
                           {"spawn groups in the wave", "groups", "3 – 20"}),
      columns::Number("minTime", &GameLevalData::minTime, {0, limits::kSeconds},
                      {"shortest time between two groups", "seconds", "3 – 15"}),
      columns::Number("maxTime", &GameLevalData::maxTime, {0, limits::kSeconds},
                      {"longest time between two groups, at least `minTime`", "seconds", "5 – 20"}),
      columns::WholeNumber("minGenratedNumber", &GameLevalData::minGenratedNumber, {1, limits::kCount},
                           {"smallest group", "enemies", "1 – 5"}),
      columns::WholeNumber("maxGenratedNumber", &GameLevalData::maxGenratedNumber, {1, limits::kCount},
                           {"one more than the biggest group (groups are `min` to `max` − 1; `min` alone when "
                            "equal). Each enemy of a group takes its own row, so `max` − 1 must be 5 or less",
                            "enemies", "2 – 6"}),
      columns::NotRead<GameLevalData>("enemyEstimate",
                                      {"designers' note: about how many enemies the wave sends. **Not read**", "", ""}),
      columns::NotRead<GameLevalData>("note", {"designers' note. **Not read** (it cannot contain a comma)", "", ""}),
      columns::Number("waiteTime", &GameLevalData::waiteTime, {0, limits::kSeconds},
                      {"quiet time before the wave's first group", "seconds", "5 – 25"}),
      columns::Flag("isHaveWeaponEnemy", &GameLevalData::isHaveWeaponEnemy,
                    {"whether enemies may carry a blade: exactly `1` is yes. Anything else (`0`, empty, `true`, "
                     "`1 `) is no",
                     "flag", "0 or 1"}),
      columns::Number("generateProbability_HaveWeapon", &GameLevalData::generateProbability_HaveWeapon, {0, 100},
                      {"chance that an enemy allowed a blade gets one", "percent", "0 – 100"}),
      columns::WholeNumberAsFloat(
          "minGenerateSun", &GameLevalData::minGenerateSun, {0, limits::kSeconds},
          {"shortest time between two suns from the sky", "seconds (3.5 is an error)", "4 – 12"}),
      columns::WholeNumberAsFloat("maxGenerateSun", &GameLevalData::maxGenerateSun, {0, limits::kSeconds, true},
                                  {"longest time between two suns from the sky", "seconds", "6 – 15"}),
      columns::Number("enemyType_PT", &GameLevalData::enemyType_PT, {0, 100},
                      {"spawn weight of 普通僵尸", "percent", "0 – 100"}),
      columns::Number("enemyType_WB", &GameLevalData::enemyType_WB, {0, 100},
                      {"spawn weight of 伴舞僵尸", "percent", "0 – 100"}),
      columns::Number("enemyType_DD", &GameLevalData::enemyType_DD, {0, 100},
                      {"spawn weight of 嘟嘟僵尸", "percent", "0 – 100"}),
      columns::Number("enemyType_TT", &GameLevalData::enemyType_TT, {0, 100},
                      {"spawn weight of 铁桶僵尸", "percent", "0 – 100"}),
      columns::Number("enemyType_CG", &GameLevalData::enemyType_CG, {0, 100},
                      {"spawn weight of 撑杆跳僵尸", "percent", "0 – 100"}),
      columns::Number("enemyType_GLQ", &GameLevalData::enemyType_GLQ, {0, 100},
                      {"spawn weight of 橄榄球僵尸", "percent", "0 – 100"}),
      columns::Number("enemyType_JR", &GameLevalData::enemyType_JR, {0, 100},
                      {"spawn weight of 巨人僵尸", "percent", "0 – 100"}),
  };
};

}  // namespace lh
