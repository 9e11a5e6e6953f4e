#pragma once
// Heroes built from small test tables on the real hero skeletons, standing in a test cell.

#include "game/battle/battle_fixture.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/box_collider2d.h"
#include "game/cards/PlacementGrid.h"
#include "game/data/Hero/SOData_HeroData.h"
#include "game/data/Weapon/SOData_WeaponData.h"
#include "game/heroes/Controller_Hero.h"
#include "game/heroes/HeroSpineAnimation.h"
#include "game/skills/HeroSkillEvent.h"

namespace test {

/// A skill that is ready when told and counts its casts (it runs no cycle of its own).
struct TestSkill : lh::HeroSkillEvent {
  int casts = 0;
  void TriggerHeroSkill() override { ++casts; }
  void Start() override {}
  void Update() override {}
};

/// A hero that counts its attack events.
struct CountingHero : lh::Controller_Hero {
  int attacks = 0;
  void AttackEvent() override { ++attacks; }
};

inline lh::SOData_HeroData& TestHeroes() {
  static lh::SOData_HeroData t = [] {
    lh::SOData_HeroData d;
    // name, health, attack, skillValue, melee, long range, cd at start, cd in play
    d.heroDatas = {{"1", "HeroCard_天海", 100, 10, 2, 1.5f, 2, 3, 8},
                   {"2", "HeroCard_白泽", 100, 10, 1, 1, 1, 3, 8},
                   {"3", "HeroCard_胡桃", 80, 12, 1, 1, 1, 3, 8}};
    return d;
  }();
  return t;
}

inline lh::SOData_WeaponData& TestWeapons() {
  static lh::SOData_WeaponData t = [] {
    lh::SOData_WeaponData d;
    d.weaponDatas = {{"1", lh::WeaponType::weapon_Melee_长剑, "长剑", 20, 2.5f, 0},
                     {"2", lh::WeaponType::weapon_LongRange_豌豆五眼铳, "豌豆五眼铳", 12, 9, 5},
                     {"3", lh::WeaponType::weapon_Melee_阔刀, "阔刀", 30, 1.5f, 0}};
    return d;
  }();
  return t;
}

struct HeroRig {
  /// A hero named `name` (with a test skill whose readiness is `skillReady`, if `withSkill`),
  /// standing in a cell of row 2.
  lh::Controller_Hero& Hero(const std::string& name, bool withSkill = false, bool skillReady = false,
                            lh::WeaponType weapon = lh::WeaponType::weapon_Melee_拳) {
    std::string path = "Test/Hero/" + name + (withSkill ? "/skill" : "");
    const eng::Prefab& prefab = eng::Prefabs::Register(path, [=](eng::GameObject& root) {
      root.SetTag("Hero");
      root.SetLayer(lh::layers::kHero);
      auto& skeleton = root.AddComponent<eng::SkeletonAnimation>("skeletons/HeroCard_天海.json");
      skeleton.loop = true;
      root.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.8f, 1.1f}, eng::Vec2{}, true);
      root.AddComponent<lh::HeroSpineAnimation>().skeletonAnimation = &skeleton;
      if (withSkill) root.AddComponent<TestSkill>().isSkillOK = skillReady;
      auto& hero = root.AddComponent<CountingHero>();
      hero.cardData = &TestHeroes();
      hero.weaponData = &TestWeapons();
      hero.heroName = name;
      hero.weapon = weapon;
    });
    eng::GameObject& cellGo = b.world.CreateGameObject("Cell");
    cell = &cellGo.AddComponent<lh::PlacementGrid>();
    cell->row = 2;
    cell->isPlacement = true;
    eng::GameObject* go = b.world.Instantiate(prefab, {0, 0, -1}, eng::Quat::Identity(), &cellGo.transform());
    auto* hero = go->GetComponent<lh::Controller_Hero>();
    hero->placementGrid.Reset(cell);
    hero->row = 2;
    hero->SetSpineSortingLayer("Plant_2", 2);
    return *hero;
  }
  static eng::SkeletonAnimation& Skeleton(lh::Controller_Hero& h) { return *h.GetComponent<eng::SkeletonAnimation>(); }
  static std::string Playing(lh::Controller_Hero& h) { return Skeleton(h).AnimationName(); }
  static int Attacks(lh::Controller_Hero& h) { return static_cast<CountingHero&>(h).attacks; }

  BattleWorld b;
  lh::PlacementGrid* cell = nullptr;
};

}  // namespace test
