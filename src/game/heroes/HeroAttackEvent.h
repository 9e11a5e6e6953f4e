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
  const eng::Prefab* weaponAttackRange_拳头 = nullptr;
  const eng::Prefab* weaponAttackRange_太刀 = nullptr;
  const eng::Prefab* weaponAttackRange_长剑 = nullptr;
  const eng::Prefab* weaponAttackRange_阔刀 = nullptr;
  const eng::Prefab* weaponAttackRange_火铳 = nullptr;
  const eng::Prefab* weaponAttackRange_豌豆五眼铳 = nullptr;
  const eng::Prefab* weaponAttackRange_玉米炮 = nullptr;
  Controller_Hero* controller_Hero = nullptr;  // on this object
  std::map<WeaponType, const eng::Prefab*> weaponAttackRange;
  HeroAttackRaycastDetection* heroAttackRaycastDetection = nullptr;  // on this object
  /// Where the last attack range was spawned.
  eng::Vec3 generatposition{};

  /// Spawns one attack range of the hero's current weapon.
  void AttackEvent();

  void Awake() override;
  void Start() override;
};

}  // namespace lh
