#pragma once
// One hero's numbers.

#include <cstdint>
#include <string>

namespace lh {

struct HeroData {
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

}  // namespace lh
