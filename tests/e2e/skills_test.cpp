// The five skills in the real battle scene, with the real tables: a 白泽 sun can be collected, a
// 宁红夜 hold keeps an enemy still, 胡桃 heals the hurt hero beside her, one 季沧海 fist hits every
// enemy of his row it passes, and 天海's guard lowers the damage he takes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_service.h"
#include "game/battle/BattleLayout.h"
#include "game/battle/Controller_Sun.h"
#include "game/battle/GameManager.h"
#include "game/battle/GenerateEnemyManager.h"
#include "game/battle/GenerateSunManager.h"
#include "game/data/GameData.h"
#include "game/enemies/Controller_Enemy.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/heroes/Controller_Hero.h"
#include "game/heroes/WeaponAttackRange.h"
#include "game/prefabs/EnemyPrefabs.h"
#include "game/prefabs/Prefabs.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/Scenes.h"
#include "game/skills/HeroSkillEvent_天海.h"
#include "game/skills/HeroSkillEvent_宁红夜.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

using lh::EnemyType;
using lh::State_Easy;

class SkillsTest : public ::testing::Test {
 protected:
  SkillsTest() {
    lh::RegisterGamePrefabs();
    lh::RegisterGameScenes();
    eng::Random::Seed(23);
    eng::Random::ClearQueues();
    world.LoadSceneNow(lh::kFirstBattleSceneIndex);
    Step(2);
    // The test sends the enemies itself, and the sky keeps its suns.
    world.FindObjectOfType<lh::GenerateEnemyManager>()->SetEnabled(false);
    world.FindObjectOfType<lh::GenerateSunManager>()->SetEnabled(false);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kDt);
  }
  void StepSeconds(float s) { Step(static_cast<int>(s / kDt + 0.5f)); }
  template <class F>
  bool StepUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt) && !done(); ++i) Step();
    return done();
  }
  lh::Controller_Hero& Place(int row, int column, const char* card) {
    lh::Controller_Hero* hero = lh::PlaceHero(world, row, column, card);
    EXPECT_NE(hero, nullptr);
    return *hero;
  }
  /// An unarmed enemy of `kind` from the battle's pool at (x, row), set up as the wave manager does.
  lh::Controller_Enemy& Send(int row, float x = lh::layout::kSpawnX, EnemyType kind = EnemyType::普通僵尸) {
    eng::GameObject* go = lh::ObjectPoolManager::Release(eng::Prefabs::Load(lh::EnemyPrefabPath(kind)),
                                                         {lh::layout::kSpawnX, lh::layout::kRowY[row], 0});
    auto* enemy = go->GetComponent<lh::Controller_Enemy>();
    enemy->isHaveWeaponEnemy = false;
    enemy->row = row;
    enemy->SetLayer(row);
    Step();  // its first tick: its numbers and its walk
    enemy->transform().SetPosition({x, lh::layout::kRowY[row], 0});
    return *enemy;
  }
  static float SkillValue(const char* card) { return lh::GameData::Heroes().Find(card)->skillValue; }

  eng::World world;
};

TEST_F(SkillsTest, BaiZeDropsASunThatThePlayerCollects) {
  lh::GameManager& gm = *lh::GameManager::Instance();
  lh::Controller_Hero& baize = Place(2, 2, "HeroCard_白泽");
  const int before = gm.CurrentSunValue();
  // The sky's first sun (from the battle's first frame) is out of the way.
  for (lh::Controller_Sun* s : world.FindObjectsOfType<lh::Controller_Sun>()) s->gameObject().SetActive(false);
  lh::Controller_Sun* sun = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        sun = world.FindObjectOfType<lh::Controller_Sun>();
        return sun != nullptr;
      },
      10));
  const eng::Vec3 at = sun->transform().position(), feet = baize.transform().position();
  EXPECT_LT(eng::Vec3::Distance({at.x, at.y, 0}, {feet.x, feet.y, 0}), 0.1f);  // just released: it hops from there
  EXPECT_FLOAT_EQ(at.z, -5);
  StepSeconds(1.5f);  // its hop is over
  ASSERT_EQ(sun->GetMoveState(), 2);
  auto& input = world.Service<eng::InputService>();
  input.PressAtWorld(sun->transform().position());
  Step();
  input.ReleaseAtWorld(sun->transform().position());
  EXPECT_TRUE(sun->GetIsMoving());
  ASSERT_TRUE(StepUntil([&] { return !sun->gameObject().activeSelf(); }, 10));
  EXPECT_EQ(gm.CurrentSunValue(), before + 25);
}

TEST_F(SkillsTest, NingHongYeHoldsTheEnemyThatReachesHerStillForThreeSeconds) {
  lh::Controller_Hero& hero = Place(2, 4, "HeroCard_宁红夜");
  auto& skill = *hero.GetComponent<lh::HeroSkillEvent_宁红夜>();
  lh::Controller_Enemy& zombie = Send(2);
  ASSERT_TRUE(StepUntil([&] { return zombie.state == State_Easy::Reeling; }, 40));
  EXPECT_TRUE(skill.skillRange.Get()->activeSelf());
  EXPECT_LT(zombie.transform().position().x, hero.transform().position().x + 1.4f);  // it came to her
  const eng::Vec3 at = zombie.transform().position();
  for (int i = 0; i < 170; ++i) {  // nearly the whole hold
    Step();
    ASSERT_EQ(zombie.state, State_Easy::Reeling) << i;
    ASSERT_EQ(zombie.transform().position().x, at.x) << i;
  }
  EXPECT_TRUE(StepUntil([&] { return !skill.skillRange.Get()->activeSelf(); }, 1));
}

TEST_F(SkillsTest, HuTaoHealsTheHurtHeroBesideHerButNotOneFurtherAway) {
  Place(2, 3, "HeroCard_胡桃");
  lh::Controller_Hero& near = Place(2, 4, "HeroCard_天海");   // one cell: 1.05 away
  lh::Controller_Hero& far = Place(2, 6, "HeroCard_季沧海");  // three cells
  near.HeroHealth(200);
  far.HeroHealth(150);
  ASSERT_TRUE(StepUntil([&] { return near.HeroHealth() > 200; }, 12));
  EXPECT_FLOAT_EQ(near.HeroHealth(), 200 + SkillValue("HeroCard_胡桃"));
  StepSeconds(5);
  EXPECT_GE(near.HeroHealth(), 200 + 4 * SkillValue("HeroCard_胡桃"));
  EXPECT_FLOAT_EQ(far.HeroHealth(), 150);
}

TEST_F(SkillsTest, OneJiCangHaiFistHitsEveryEnemyOfHisRowItPasses) {
  lh::GameManager& gm = *lh::GameManager::Instance();
  lh::Controller_Hero& hero = Place(2, 0, "HeroCard_季沧海");
  std::vector<lh::Controller_Enemy*> row2 = {&Send(2, 3.6f), &Send(2, 2.6f), &Send(2, 1.6f)};
  lh::Controller_Enemy& other = Send(1, 1.6f);
  const float value = SkillValue("HeroCard_季沧海");
  ASSERT_GE(value, 100);  // enough to fell a 普通僵尸 in one pass
  std::vector<lh::WeaponAttackRange*> fists;
  ASSERT_TRUE(StepUntil(
      [&] {
        fists.clear();
        for (auto* r : world.FindObjectsOfType<lh::WeaponAttackRange>())
          if (r->weaponType == lh::WeaponType::weapon_Skill_季沧海) fists.push_back(r);
        return !fists.empty();
      },
      12));
  ASSERT_EQ(fists.size(), 1u);
  EXPECT_EQ(fists[0]->row, hero.row);
  ASSERT_TRUE(StepUntil([&] { return !fists[0]->gameObject().activeSelf(); }, 4));
  for (lh::Controller_Enemy* e : row2) EXPECT_EQ(e->state, State_Easy::Die);
  EXPECT_EQ(other.state, State_Easy::Walk);
  EXPECT_FLOAT_EQ(other.enemyHealth, other.intalieHealth);
  EXPECT_EQ(gm.gameScore, 3 * static_cast<int>(lh::GameData::Enemies().Find("普通僵尸")->score));
}

TEST_F(SkillsTest, TianHaisGuardLowersTheDamageOfEveryBlowHeTakes) {
  lh::Controller_Hero& hero = Place(2, 5, "HeroCard_天海");
  auto& skill = *hero.GetComponent<lh::HeroSkillEvent_天海>();
  lh::Controller_Enemy& bucket = Send(2, 3.5f, EnemyType::铁桶僵尸);
  const float blow = static_cast<float>(bucket.enemyAttack);
  const float guard = SkillValue("HeroCard_天海");
  std::vector<float> guarded, bare;
  float health = hero.HeroHealth();
  for (int i = 0; i < 40 * 60 && hero.state != State_Easy::Die && bucket.state != State_Easy::Die; ++i) {
    const bool up = hero.isInSkillTime_天海;
    Step();
    // Frames where the guard rises or falls are left out (its end also heals).
    if (hero.HeroHealth() < health && up == hero.isInSkillTime_天海)
      (up ? guarded : bare).push_back(health - hero.HeroHealth());
    health = hero.HeroHealth();
  }
  ASSERT_FALSE(guarded.empty());
  ASSERT_FALSE(bare.empty());
  for (float d : guarded) EXPECT_NEAR(d, blow * guard, 1e-3);
  for (float d : bare) EXPECT_NEAR(d, blow, 1e-3);
  EXPECT_EQ(skill.GetSkillState() == lh::HeroSkillEvent::SkillState::InSkillTime,
            skill.skillObject_天海.Get()->activeSelf());
}

}  // namespace
