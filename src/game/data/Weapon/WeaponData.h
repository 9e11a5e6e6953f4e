#pragma once
// One weapon's numbers.

#include <cstdint>
#include <string>

#include "game/data/DataEnums.h"

namespace lh {

struct WeaponData {
  std::string id;
  /// Lookup key.
  WeaponType weaponType = WeaponType::weapon_Melee_拳;
  std::string name;
  /// Attack of a hero holding this weapon, before the hero's multiplier.
  std::int32_t attack = 0;
  /// Reach; a hero taking this weapon detects enemies this far.
  float attackRange = 0;
  /// Speed of the moving hit area or bullet (units per second); the corn shell's flight time.
  float moveSpeed = 0;
};

}  // namespace lh
