// The real battle scene fights: a 天海 armed with the 太刀 kills a 普通僵尸 walking down its row and
// the score rises by that enemy's score; in a row without heroes the row clearer takes the first
// enemy, and the next one reaches the line and ends the battle.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/battle/BattleLayout.h"
#include "game/battle/GameManager.h"
#include "game/battle/GenerateEnemyManager.h"
#include "game/data/GameData.h"
#include "game/enemies/Controller_Enemy.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/heroes/Controller_Hero.h"
#include "game/menus/ShowTiShi.h"
#include "game/menus/UI_GameOver.h"
#include "game/prefabs/EnemyPrefabs.h"
#include "game/prefabs/Prefabs.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/Scenes.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class FightTest : public ::testing::Test {
 protected:
  FightTest() {
    lh::RegisterGamePrefabs();
    lh::RegisterGameScenes();
    eng::Random::Seed(11);
    eng::Random::ClearQueues();
    world.LoadSceneNow(lh::kFirstBattleSceneIndex);
    Step(2);
    // The test sends the enemies itself, and no hint pauses its minutes of fighting.
    world.FindObjectOfType<lh::GenerateEnemyManager>()->SetEnabled(false);
    world.FindObjectOfType<lh::ShowTiShi>()->SetEnabled(false);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kDt);
  }
  /// A 普通僵尸 from the battle's pool at the spawn point of `row`, set up as the wave manager does.
  lh::Controller_Enemy& Send(int row, lh::EnemyType kind = lh::EnemyType::普通僵尸) {
    const eng::Vec3 at = world.Find("SpawnPoint_" + std::to_string(row))->transform().position();
    eng::GameObject* go = lh::ObjectPoolManager::Release(eng::Prefabs::Load(lh::EnemyPrefabPath(kind)), at);
    auto* enemy = go->GetComponent<lh::Controller_Enemy>();
    enemy->isHaveWeaponEnemy = false;
    enemy->row = row;
    enemy->SetLayer(row);
    return *enemy;
  }
  /// Steps until `done` holds, at most `seconds` of play; whether it held.
  template <class F>
  bool StepUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt) && !done(); ++i) Step();
    return done();
  }

  eng::World world;
};

TEST_F(FightTest, ATianHaiWithTheKatanaKillsAWalkerAndScores) {
  lh::Controller_Hero* hero = lh::PlaceHero(world, 2, 2, "HeroCard_天海", lh::WeaponType::weapon_Melee_太刀);
  ASSERT_NE(hero, nullptr);
  lh::GameManager& gm = *lh::GameManager::Instance();
  const int score = static_cast<int>(lh::GameData::Enemies().Find("普通僵尸")->score);
  lh::Controller_Enemy& zombie = Send(2);
  Step();
  ASSERT_FLOAT_EQ(zombie.healthBarLength, 5);  // it walks in with the full health of its table row
  bool struck = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        struck = struck || (zombie.healthBarLength < 5 && zombie.healthBarLength > 0);
        return zombie.state == lh::State_Easy::Die;
      },
      60));
  EXPECT_TRUE(struck);  // its bar went down before it fell
  EXPECT_EQ(gm.gameScore, score);
  EXPECT_LT(zombie.transform().position().x, hero->transform().position().x + 1.2f);  // it had reached the hero
  EXPECT_TRUE(StepUntil([&] { return !zombie.gameObject().activeSelf(); }, 3));       // back to the pool
  // The hero slashes on while the zombie falls, and every slash that lands scores it again.
  EXPECT_GT(gm.gameScore, score);
  EXPECT_EQ(gm.gameScore % score, 0);
  EXPECT_GT(hero->HeroHealth(), 0);
}

TEST_F(FightTest, AnEnemyAloneInItsRowReachesTheLineAndEndsTheBattle) {
  lh::GameManager& gm = *lh::GameManager::Instance();
  eng::Ref<eng::GameObject> clearer(world.Find("RowClearer_0"));
  ASSERT_TRUE(clearer);
  lh::Controller_Enemy& first = Send(0);
  ASSERT_TRUE(StepUntil([&] { return first.state == lh::State_Easy::Die; }, 60));  // the row clearer's work
  EXPECT_FALSE(gm.isGameOver);
  ASSERT_TRUE(StepUntil([&] { return !clearer; }, 10));  // it drove off and is gone

  lh::Controller_Enemy& second = Send(0);
  ASSERT_NE(&second, &first);
  ASSERT_TRUE(StepUntil([&] { return gm.isGameOver; }, 60));
  EXPECT_EQ(second.state, lh::State_Easy::Walk);
  EXPECT_LT(second.transform().position().x, -6.5f);
  EXPECT_EQ(world.timeScale(), 0);  // frozen
  const lh::UI_GameOver* panels = world.FindObjectOfType<lh::UI_GameOver>();
  ASSERT_NE(panels, nullptr);
  EXPECT_TRUE(panels->panelGameOver->activeSelf());  // the game-over panel shows the result
  EXPECT_EQ(panels->bc->text(), "0");
  EXPECT_EQ(panels->score->text(), std::to_string(gm.gameScore));
  const float x = second.transform().position().x;
  Step(60);
  EXPECT_EQ(second.transform().position().x, x);
}

// Ray weapons engage only enemies at x <= 4.0: an enemy that stops at a gunner of the last column,
// the giant with its wide body too, must stand within that reach and be shot.
TEST_F(FightTest, AnEnemyStoppedAtAGunnerInTheLastColumnIsShot) {
  for (lh::EnemyType kind : {lh::EnemyType::普通僵尸, lh::EnemyType::巨人僵尸}) {
    SCOPED_TRACE(lh::ToString(kind));
    const int row = kind == lh::EnemyType::普通僵尸 ? 1 : 3;
    lh::Controller_Hero* hero =
        lh::PlaceHero(world, row, lh::layout::kColumns - 1, "HeroCard_天海", lh::WeaponType::weapon_LongRange_火铳);
    ASSERT_NE(hero, nullptr);
    hero->heroMaxHealth = 1e6f;  // it stands while the enemy is at it
    hero->HeroHealth(1e6f);
    lh::Controller_Enemy& enemy = Send(row, kind);
    // The gun waits while the enemy walks in beyond reach; it stops at the hero and is shot there.
    ASSERT_TRUE(StepUntil([&] { return enemy.state == lh::State_Easy::Attack; }, 120));
    EXPECT_LE(enemy.transform().position().x, lh::layout::kRayEngageMaxX);
    ASSERT_TRUE(StepUntil([&] { return enemy.healthBarLength < 4.5f; }, 20));
    EXPECT_EQ(hero->state, lh::State_Easy::Attack);
  }
}

}  // namespace
