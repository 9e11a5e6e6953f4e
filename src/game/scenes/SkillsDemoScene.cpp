#include "game/scenes/SkillsDemoScene.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/battle/BattleLayout.h"
#include "game/battle/GenerateEnemyManager.h"
#include "game/enemies/Controller_Enemy.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/heroes/Controller_Hero.h"
#include "game/prefabs/EnemyPrefabs.h"
#include "game/scenes/BattleScene.h"

namespace lh {
namespace {

/// An unarmed enemy of `kind` from the battle's pool at (x, row), set up as the wave manager does.
void Send(EnemyType kind, int row, float x) {
  eng::GameObject* go =
      ObjectPoolManager::Release(eng::Prefabs::Load(EnemyPrefabPath(kind)), {x, layout::kRowY[row], 0});
  if (!go) return;
  auto* enemy = go->GetComponent<Controller_Enemy>();
  enemy->isHaveWeaponEnemy = false;
  enemy->row = row;
  enemy->SetLayer(row);
}

void Hurt(Controller_Hero* hero, float share) {
  if (hero) hero->HeroHealth(hero->heroMaxHealth * share);
}

// Places the heroes on the battle's first tick (when the cells exist) and sends the enemies.
class SkillsDemoScript : public eng::Component {
 public:
  void Start() override {
    eng::World& world = gameObject().world();
    if (auto* waves = world.FindObjectOfType<GenerateEnemyManager>()) waves->SetEnabled(false);
    PlaceHero(world, 0, 5, "HeroCard_天海");
    PlaceHero(world, 1, 0, "HeroCard_季沧海");
    PlaceHero(world, 2, 4, "HeroCard_宁红夜");
    PlaceHero(world, 3, 2, "HeroCard_胡桃");
    Hurt(PlaceHero(world, 3, 3, "HeroCard_天海"), 0.4f);
    Hurt(PlaceHero(world, 4, 2, "HeroCard_白泽"), 0.5f);
    Send(EnemyType::铁桶僵尸, 0, 1.2f);
    start_ = eng::Time::time();
  }
  void Update() override {
    if (sent_ || eng::Time::time() - start_ < kSecondWave) return;
    sent_ = true;
    for (float x : {3.6f, 2.7f, 1.8f}) Send(EnemyType::普通僵尸, 1, x);  // 季沧海's row
    Send(EnemyType::伴舞僵尸, 2, 0.2f);                                  // in 宁红夜's box and line
    Send(EnemyType::普通僵尸, 3, -0.4f);                                 // the next row, in her box
  }

 private:
  static constexpr double kSecondWave = 10;
  double start_ = 0;
  bool sent_ = false;
};

}  // namespace

void BuildSkillsDemoScene(eng::World& world) {
  BuildDemonstrationBattle(world);
  world.CreateGameObject("SkillsDemoScript").AddComponent<SkillsDemoScript>();
}

}  // namespace lh
