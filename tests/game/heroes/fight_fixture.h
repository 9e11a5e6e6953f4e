#pragma once
// The real hero (with its skill), attack-range, effect and sun templates on the real tables,
// pooled as the battle pools them, with the test enemies (enemy_fixture.h) to fight, on the
// battle's rows.

#include <string>
#include <vector>

#include "game/battle/BattleLayout.h"
#include "game/enemies/enemy_fixture.h"
#include "game/heroes/HeroAttackRaycastDetection.h"
#include "game/heroes/WeaponAttackRange.h"
#include "game/prefabs/HeroPrefabs.h"
#include "game/prefabs/SkillPrefabs.h"
#include "game/prefabs/SunPrefab.h"
#include "game/prefabs/WeaponPrefabs.h"

namespace test {

inline float RowY(int row) { return lh::layout::kRowY[row]; }

inline std::vector<std::pair<const eng::Prefab*, int>> FightPools() {
  lh::RegisterHeroPrefabs();
  lh::RegisterWeaponPrefabs();
  lh::RegisterSkillPrefabs();
  lh::RegisterSunPrefab();
  std::vector<std::pair<const eng::Prefab*, int>> pools;
  for (std::string_view word : lh::kHeroWeaponWords)
    pools.emplace_back(eng::Prefabs::Load(lh::kAttackRangePathPrefix + std::string(word)), 1);
  for (const char* path : {lh::kCornBurstPath, lh::kSkillProjectilePath})
    pools.emplace_back(eng::Prefabs::Load(path), 1);
  for (const char* path : lh::kVfxPaths) pools.emplace_back(eng::Prefabs::Load(path), 2);
  for (const char* path : lh::kSkillVfxPaths) pools.emplace_back(eng::Prefabs::Load(path), 2);
  pools.emplace_back(eng::Prefabs::Load(lh::kSunPrefabPath), 2);
  pools.emplace_back(&EnemyTemplate(lh::EnemyType::普通僵尸), 3);
  pools.emplace_back(&EnemyTemplate(lh::EnemyType::巨人僵尸), 1);
  return pools;
}

struct FightRig {
  BattleWorld b{FightPools()};

  FightRig() { b.Step(); }

  /// A hero of `card` from its real template standing at (x, row) as its cell would set it up,
  /// armed as a weapon card arms it (the fist: as placed).
  lh::Controller_Hero& Hero(const std::string& card, int row, float x,
                            lh::WeaponType weapon = lh::WeaponType::weapon_Melee_拳) {
    eng::GameObject* go =
        b.world.Instantiate(*eng::Prefabs::Load("Prefabs/Hero/" + card), {x, RowY(row), -1}, eng::Quat::Identity());
    auto* hero = go->GetComponent<lh::Controller_Hero>();
    hero->row = row;
    hero->SetSpineSortingLayer("Plant_" + std::to_string(row), row);
    if (weapon != lh::WeaponType::weapon_Melee_拳) {
      hero->weapon = weapon;
      hero->UpdateWeaponData();
      Detection(*hero).rayDistance = hero->attack_Range;
    }
    return *hero;
  }
  static lh::HeroAttackRaycastDetection& Detection(lh::Controller_Hero& h) {
    return *h.GetComponent<lh::HeroAttackRaycastDetection>();
  }

  /// A test enemy of `row` prepared for its life (walking) and then put at (x, y).
  lh::Controller_Enemy& Enemy(int row, float x, float y, lh::EnemyType kind = lh::EnemyType::普通僵尸) {
    eng::Random::QueueInts({19});
    lh::Controller_Enemy& e = SpawnEnemy(kind, row, {7, y, 0});
    b.Step();
    e.transform().SetPosition({x, y, 0});
    return e;
  }
  lh::Controller_Enemy& Enemy(int row, float x) { return Enemy(row, x, RowY(row)); }

  /// A collider on the Enemy layer, nothing else: what the detection looks for.
  eng::GameObject& Target(float x, float y) {
    eng::GameObject& go = b.world.CreateGameObject("Target");
    go.SetLayer(lh::layers::kEnemy);
    go.transform().SetPosition({x, y, 0});
    go.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.7f, 1.3f}, eng::Vec2{}, true);
    return go;
  }

  /// An attack range of `path` handed out at `at` as a hero's attack hands it out.
  lh::WeaponAttackRange& Range(const std::string& path, eng::Vec3 at, int row, float attack) {
    eng::GameObject* go = lh::ObjectPoolManager::Release(eng::Prefabs::Load(path), at);
    auto* range = go->GetComponent<lh::WeaponAttackRange>();
    range->SetWeaponData(row, attack, "Plant_" + std::to_string(row), row);
    return *range;
  }
  static std::string RangePath(const char* word) { return lh::kAttackRangePathPrefix + std::string(word); }

  /// Active attack ranges of `type`.
  std::vector<lh::WeaponAttackRange*> Active(lh::WeaponType type) {
    std::vector<lh::WeaponAttackRange*> out;
    for (auto* r : b.world.FindObjectsOfType<lh::WeaponAttackRange>())
      if (r->weaponType == type) out.push_back(r);
    return out;
  }

  /// Steps until `go` has deactivated itself (at most `limit` frames); the frames it took, or -1.
  int StepUntilInactive(eng::GameObject& go, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      b.Step();
      if (!go.activeSelf()) return i;
    }
    return -1;
  }
};

}  // namespace test
