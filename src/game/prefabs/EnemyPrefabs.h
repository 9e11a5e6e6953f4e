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
    EnemyType::普通僵尸,   EnemyType::伴舞僵尸,   EnemyType::嘟嘟僵尸, EnemyType::铁桶僵尸,
    EnemyType::撑杆跳僵尸, EnemyType::橄榄球僵尸, EnemyType::巨人僵尸};

/// The game-over channel every enemy broadcasts on when it reaches the game-over line.
inline constexpr const char* kGameOverChannelPath = "Events/GameOver";
/// "Prefabs/Enemy/" + the kind's name.
std::string EnemyPrefabPath(EnemyType kind);

/// Registers one enemy per kind: tag "Enemy" on the Enemy layer, the skeleton
/// "skeletons/<kind>.json" with the kind's skin and its walk looping, a trigger box,
/// EnemySpineAnimation, Controller_Enemy (its kind, its row of the enemy table, the game-over
/// channel), ClipAnimationEvent_Enemy, and the health bar on a child "HealthBar".
void RegisterEnemyPrefabs();

}  // namespace lh
