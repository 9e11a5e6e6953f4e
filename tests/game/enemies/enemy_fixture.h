#pragma once
// Enemies built from a small test table on the real enemy skeletons, pooled as the battle pools
// them, and passive heroes for them to fight.

#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/box_collider2d.h"
#include "game/battle/battle_fixture.h"
#include "game/data/Enemy/SOData_EnemyData.h"
#include "game/data/Hero/SOData_HeroData.h"
#include "game/enemies/Controller_Enemy.h"
#include "game/enemies/EnemySpineAnimation.h"
#include "game/heroes/Controller_Hero.h"
#include "game/heroes/HeroSpineAnimation.h"
#include "game/prefabs/WeaponPrefabs.h"

namespace test {

/// The game-over channel of the test enemies.
inline lh::VoidEventChannel& TestGameOverChannel() {
  static lh::VoidEventChannel channel;
  return channel;
}

inline lh::SOData_EnemyData& TestEnemies() {
  static lh::SOData_EnemyData t = [] {
    lh::SOData_EnemyData d;
    // id, name, health, attack, moveSpeed, changeSpeed, 太刀, 长剑, 阔刀, score, attackScore, weaponHealth
    d.enemyDatas = {{"1", "普通僵尸", 100, 10, 1.0f, 0.05f, 16.7f, 18.2f, 24.9f, 10, 20, 50},
                    {"2", "巨人僵尸", 1000, 45, 1.0f, 0.05f, 55.5f, 60.5f, 70.9f, 150, 200, 300}};
    return d;
  }();
  return t;
}

/// "Test/Enemy/<kind>": the kind's real skeleton, a trigger box on the Enemy layer tagged "Enemy",
/// EnemySpineAnimation, Controller_Enemy on the test table, and its health bar.
inline const eng::Prefab& EnemyTemplate(lh::EnemyType kind) {
  const std::string name(lh::ToString(kind));
  return eng::Prefabs::Register("Test/Enemy/" + name, [kind, name](eng::GameObject& root) {
    const bool giant = kind == lh::EnemyType::巨人僵尸;
    root.SetTag("Enemy");
    root.SetLayer(lh::layers::kEnemy);
    auto& skeleton = root.AddComponent<eng::SkeletonAnimation>("skeletons/" + name + ".json");
    skeleton.loop = true;
    if (!giant) skeleton.initialSkinName = "僵尸皮肤/" + name;
    root.AddComponent<eng::BoxCollider2D>(giant ? eng::Vec2{1.1f, 2.2f} : eng::Vec2{0.7f, 1.3f}, eng::Vec2{}, true);
    root.AddComponent<lh::EnemySpineAnimation>().skeletonAnimation = &skeleton;
    auto& enemy = root.AddComponent<lh::Controller_Enemy>();
    enemy.enemyType = kind;
    enemy.enemyName = name;
    enemy.enemyData = &TestEnemies();
    enemy.eventChannel_GameOver = &TestGameOverChannel();
    eng::GameObject& bar = root.world().CreateGameObject("HealthBar", &root.transform());
    bar.transform().SetLocalPosition({0, 0.75f, 0});
    lh::AddEnemyHealthBar(bar, enemy);
  });
}

/// A pooled copy of the test enemy `kind` handed out at `at` and set up as the wave manager does.
inline lh::Controller_Enemy& SpawnEnemy(lh::EnemyType kind, int row, eng::Vec3 at, bool armed = false,
                                        float chance = 0) {
  eng::GameObject* go = lh::ObjectPoolManager::Release(&EnemyTemplate(kind), at);
  auto* enemy = go->GetComponent<lh::Controller_Enemy>();
  enemy->isHaveWeaponEnemy = armed;
  enemy->generateProbability_HaveWeapon = chance;
  enemy->row = row;
  enemy->SetLayer(row);
  return *enemy;
}

inline lh::SOData_HeroData& PassiveHeroes() {
  static lh::SOData_HeroData t = [] {
    lh::SOData_HeroData d;
    d.heroDatas = {{"1", "HeroCard_天海", 1000, 10, 1, 1, 1, 3, 8}};
    return d;
  }();
  return t;
}

struct EnemyRig {
  // One copy each, so that the next hand-out after a death is the same object's next life.
  BattleWorld b{{{&EnemyTemplate(lh::EnemyType::普通僵尸), 1}, {&EnemyTemplate(lh::EnemyType::巨人僵尸), 1}}};

  EnemyRig() { b.Step(); }  // the pools fill on the first tick

  /// A copy handed out at `at` and set up as the wave manager does.
  lh::Controller_Enemy& Spawn(lh::EnemyType kind, int row, eng::Vec3 at, bool armed = false, float chance = 0) {
    return SpawnEnemy(kind, row, at, armed, chance);
  }

  /// A hero that only stands and takes blows: tag "Hero", a trigger box, its controller.
  lh::Controller_Hero& Hero(int row, eng::Vec3 at) {
    const eng::Prefab& prefab = eng::Prefabs::Register("Test/Enemy/PassiveHero", [](eng::GameObject& root) {
      root.SetTag("Hero");
      root.SetLayer(lh::layers::kHero);
      auto& skeleton = root.AddComponent<eng::SkeletonAnimation>("skeletons/HeroCard_天海.json");
      skeleton.loop = true;
      root.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.8f, 1.1f}, eng::Vec2{}, true);
      root.AddComponent<lh::HeroSpineAnimation>().skeletonAnimation = &skeleton;
      auto& hero = root.AddComponent<lh::Controller_Hero>();
      hero.cardData = &PassiveHeroes();
      hero.heroName = "HeroCard_天海";
    });
    auto* hero = b.world.Instantiate(prefab, at, eng::Quat::Identity())->GetComponent<lh::Controller_Hero>();
    hero->row = row;
    return *hero;
  }

  static eng::SkeletonAnimation& Skeleton(lh::Controller_Enemy& e) { return *e.GetComponent<eng::SkeletonAnimation>(); }
  static std::string Playing(lh::Controller_Enemy& e) { return Skeleton(e).AnimationName(); }
  /// The attachment slot `slot` shows ("" when empty).
  static std::string Shows(lh::Controller_Enemy& e, const std::string& slot) {
    eng::Slot* s = Skeleton(e).skeleton().FindSlot(slot);
    return s ? s->attachmentName() : "<no slot>";
  }
  /// Steps until the enemy's death animation has taken it back to its pool (at most 5 s).
  bool StepUntilPooled(lh::Controller_Enemy& e) {
    for (int i = 0; i < 300 && e.gameObject().activeSelf(); ++i) b.Step();
    return !e.gameObject().activeSelf();
  }
};

}  // namespace test
