/*
 * Turns one attack event into a pooled attack range and a sound. Start fills a map from weapon to
 * template, and AttackEvent looks up the hero's current weapon there, spawns the range beside the
 * hero and copies the hero's values into it. From then on the range moves and hits by itself.
 */
#include "game/heroes/HeroAttackEvent.h"

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/framework/System_Audio_SFX.h"
#include "game/heroes/Controller_Hero.h"
#include "game/heroes/HeroAttackRaycastDetection.h"
#include "game/heroes/WeaponAttackRange.h"

namespace lh {

void HeroAttackEvent::Awake() {
  controller_Hero = GetComponent<Controller_Hero>();
  heroAttackRaycastDetection = GetComponent<HeroAttackRaycastDetection>();
}

void HeroAttackEvent::Start() {
  weaponAttackRange_拳头 = eng::Prefabs::Load("Prefabs/WeaponAttackRange/WeaponAttackRange_拳头");
  weaponAttackRange_太刀 = eng::Prefabs::Load("Prefabs/WeaponAttackRange/WeaponAttackRange_太刀");
  weaponAttackRange_长剑 = eng::Prefabs::Load("Prefabs/WeaponAttackRange/WeaponAttackRange_长剑");
  weaponAttackRange_阔刀 = eng::Prefabs::Load("Prefabs/WeaponAttackRange/WeaponAttackRange_阔刀");
  weaponAttackRange_火铳 = eng::Prefabs::Load("Prefabs/WeaponAttackRange/WeaponAttackRange_火铳");
  weaponAttackRange_豌豆五眼铳 = eng::Prefabs::Load("Prefabs/WeaponAttackRange/WeaponAttackRange_豌豆五眼铳");
  weaponAttackRange_玉米炮 = eng::Prefabs::Load("Prefabs/WeaponAttackRange/WeaponAttackRange_玉米炮");
  // The map copies the pointers, so it has to be filled after the loads. Until then it is empty
  // and AttackEvent returns at its lookup, with neither a range nor a sound.
  weaponAttackRange = {
      {WeaponType::weapon_Melee_拳, weaponAttackRange_拳头},
      {WeaponType::weapon_Melee_太刀, weaponAttackRange_太刀},
      {WeaponType::weapon_Melee_长剑, weaponAttackRange_长剑},
      {WeaponType::weapon_Melee_阔刀, weaponAttackRange_阔刀},
      {WeaponType::weapon_LongRange_火铳, weaponAttackRange_火铳},
      {WeaponType::weapon_LongRange_豌豆五眼铳, weaponAttackRange_豌豆五眼铳},
      {WeaponType::weapon_LongRange_玉米炮, weaponAttackRange_玉米炮},
  };
}

void HeroAttackEvent::AttackEvent() {
  if (!controller_Hero) return;
  const Controller_Hero& hero = *controller_Hero;
  const WeaponType w = hero.weapon;
  auto it = weaponAttackRange.find(w);
  if (it == weaponAttackRange.end()) return;

  const bool firearm = w == WeaponType::weapon_LongRange_火铳 || w == WeaponType::weapon_LongRange_玉米炮 ||
                       w == WeaponType::weapon_LongRange_豌豆五眼铳;
  const eng::Vec3 p = transform().position();
  // A hero at (1, 2) spawns a melee range at (1.5, 2, 0) and a firearm's at (1.5, 2.2, 0).
  generatposition = {p.x + 0.5f, firearm ? p.y + 0.2f : p.y, 0};

  eng::GameObject* go = ObjectPoolManager::Release(it->second, generatposition);
  if (!go) return;  // no pool for the template: the attack is lost, silently
  if (auto* range = go->GetComponent<WeaponAttackRange>()) {
    // A pooled range still holds the row, damage and drawing order of its last use, so they are
    // written on every spawn.
    range->SetWeaponData(hero.row, hero.heroAttack, hero.sortingLayer, hero.sortingOrder);
    // The target has to be set before the shell's first Update, which builds the curve from its
    // landing point.
    if (w == WeaponType::weapon_LongRange_玉米炮)
      range->SetMoveData_玉米炮(heroAttackRaycastDetection ? heroAttackRaycastDetection->GetEnemyTransform() : nullptr);
  }

  const char* sound = nullptr;
  switch (w) {
    case WeaponType::weapon_Melee_太刀:
      sound = "太刀";
      break;
    case WeaponType::weapon_Melee_长剑:
      sound = "长剑";
      break;
    case WeaponType::weapon_Melee_阔刀:
      sound = "阔刀";
      break;
    case WeaponType::weapon_LongRange_火铳:
      sound = "火铳";
      break;
    case WeaponType::weapon_LongRange_玉米炮:
      sound = "玉米炮发射子弹";
      break;
    default:
      break;  // the fist and the five-barrel pea gun make no sound
  }
  // Reached even if the spawned object has no WeaponAttackRange; the sound depends only on the
  // weapon once the spawn has succeeded.
  if (sound) PlaySFX("Weapon", sound);
}

}  // namespace lh
