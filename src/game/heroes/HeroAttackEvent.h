#pragma once
// One blow or shot of a hero: at each attack event of its Attack animation, takes an attack range
// of its weapon from the pool, places it in front of the hero, gives it the hero's row, damage and
// drawing order, aims the corn cannon, and plays the weapon's sound.

#include <map>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/data/DataEnums.h"

namespace eng {
class Prefab;
}

namespace lh {

class Controller_Hero;
class HeroAttackRaycastDetection;

class HeroAttackEvent : public eng::Component {
 public:
  /// The attack range of the fist (拳头), loaded on the first tick.
  const eng::Prefab* weaponAttackRange_拳头 = nullptr;
  /// The attack range of the 太刀.
  const eng::Prefab* weaponAttackRange_太刀 = nullptr;
  /// The attack range of the 长剑.
  const eng::Prefab* weaponAttackRange_长剑 = nullptr;
  /// The attack range of the 阔刀.
  const eng::Prefab* weaponAttackRange_阔刀 = nullptr;
  /// The attack range of the 火铳.
  const eng::Prefab* weaponAttackRange_火铳 = nullptr;
  /// The attack range of the 豌豆五眼铳.
  const eng::Prefab* weaponAttackRange_豌豆五眼铳 = nullptr;
  /// The attack range of the 玉米炮.
  const eng::Prefab* weaponAttackRange_玉米炮 = nullptr;
  /// The hero on this object.
  Controller_Hero* controller_Hero = nullptr;
  /// The attack range of each weapon the hero can hold.
  std::map<WeaponType, const eng::Prefab*> weaponAttackRange;
  /// The hero's detection on this object (the corn shell's target).
  HeroAttackRaycastDetection* heroAttackRaycastDetection = nullptr;
  /// Where the last attack range was spawned.
  eng::Vec3 generatposition{};

  /// Spawns one attack range of the hero's current weapon.
  void AttackEvent();

  void Awake() override;
  void Start() override;
};

}  // namespace lh
