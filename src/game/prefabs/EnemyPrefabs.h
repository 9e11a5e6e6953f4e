#pragma once
// The enemies: "Prefabs/Enemy/" + each enemy kind's name.

#include <array>
#include <string>

#include "game/data/DataEnums.h"

namespace eng {
class Prefab;
}

namespace lh {

/// The seven kinds in the order of the wave generator's weight slots.
inline constexpr std::array<EnemyType, 7> kEnemyWeightSlotOrder = {
    EnemyType::普通僵尸, EnemyType::伴舞僵尸,   EnemyType::嘟嘟僵尸, EnemyType::铁桶僵尸,
    EnemyType::撑杆跳僵尸, EnemyType::橄榄球僵尸, EnemyType::巨人僵尸};

/// "Prefabs/Enemy/" + the kind's name.
std::string EnemyPrefabPath(EnemyType kind);

/// Registers one enemy per kind: tag "Enemy" on the Enemy layer, the skeleton
/// "skeletons/<kind>.json" with the kind's skin and its walk looping, a trigger box, and an empty
/// child "HealthBar" for the health bar.
void RegisterEnemyPrefabs();

}  // namespace lh
