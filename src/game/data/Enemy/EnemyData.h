#pragma once
// One enemy kind's numbers.

#include <cstdint>
#include <string>

namespace lh {

struct EnemyData {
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
  /// Damage per blow with each blade.
  float attack_太刀 = 0;
  float attack_长剑 = 0;
  float attack_阔刀 = 0;
  /// Score for a kill, unarmed and armed.
  float score = 0;
  float attackScore = 0;
  /// Health bonus of an armed enemy (copied by the enemy; no rule uses it).
  float weaponHealth = 0;
};

}  // namespace lh
