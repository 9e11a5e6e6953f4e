#pragma once
// One wave of a battle: its groups, timing, blade chance, sun interval and enemy mix.

#include <cstdint>
#include <string>

namespace lh {

struct GameLevalData {
  std::string id;
  /// The wave number this row applies to; the lookup key.
  std::int32_t name = 0;
  /// Spawn groups in the wave.
  std::int32_t totalGenratedNumber = 0;
  /// Range of the seconds between two groups.
  float minTime = 0;
  float maxTime = 0;
  /// Range of the group size, upper bound exclusive.
  std::int32_t minGenratedNumber = 0;
  std::int32_t maxGenratedNumber = 0;
  /// Seconds of quiet before the wave's first group.
  float waiteTime = 0;
  /// Whether enemies of this wave may carry blades.
  bool isHaveWeaponEnemy = false;
  /// Percent chance (0..100) that such an enemy is armed.
  float generateProbability_HaveWeapon = 0;
  /// Range of the seconds between two suns from the sky (whole numbers).
  float minGenerateSun = 0;
  float maxGenerateSun = 0;
  /// Spawn weights in percent of 普通, 伴舞, 嘟嘟, 铁桶, 撑杆跳, 橄榄球 and 巨人 zombies.
  float enemyType_PT = 0;
  float enemyType_WB = 0;
  float enemyType_DD = 0;
  float enemyType_TT = 0;
  float enemyType_CG = 0;
  float enemyType_GLQ = 0;
  float enemyType_JR = 0;
};

}  // namespace lh
