// 宁红夜's skill: who her box staggers and who her line damages, the damage steps with the time
// carried from the previous cast, the stagger mark on each target every tick, no cast without a
// target, and enemies that went back to their pool are forgotten.
#include <gtest/gtest.h>

#include "game/skills/skill_fixture.h"

namespace {

using lh::HeroSkillEvent_宁红夜;
using lh::State_Easy;
using test::RowY;
using test::SkillRig;
using test::SkillState;

constexpr float kValue = 7;

struct NinghongyeRig : SkillRig {
  lh::Controller_Hero* hero = nullptr;

  /// 宁红夜 at (0, row 2), detecting once her start wait ends, her own blows off.
  HeroSkillEvent_宁红夜& Ninghongye(float start = 0.1f) {
    hero = &Ready("HeroCard_宁红夜", 2, 0, {.start = start, .value = kValue});
    Detection(*hero).SetEnabled(false);
    return Skill<HeroSkillEvent_宁红夜>(*hero);
  }
  /// Steps until the skill runs; whether it began.
  bool StepUntilCast(HeroSkillEvent_宁红夜& skill) {
    return StepUntil([&] { return skill.GetSkillState() == SkillState::InSkillTime; }, 2);
  }
};

TEST(Skill宁红夜, HerBoxStaggersHerLineDamagesOnlyWhatIsStaggered) {
  // The box spans x −1.0..1.0 and y ±1.4 around her; the enemies are 0.7 × 1.3.
  struct Case {
    const char* where;
    int row;
    float x, up;  // up: height above her row
    bool staggered, damaged;
  };
  const Case cases[] = {
      {"left of her, in the box", 2, -0.8f, 0, true, false},
      {"right of her, in the box and on the line", 2, 0.8f, 0, true, true},
      {"the next row, reaching into the box", 1, 0.5f, 1.3f, true, false},
      {"its feet 1.35 above her", 1, 0, 2.0f, true, false},
      {"its feet 1.45 above her", 1, 0, 2.1f, false, false},
      {"its near edge 0.95 behind her", 2, -1.3f, 0, true, false},
      {"its near edge 1.05 behind her", 2, -1.4f, 0, false, false},
      {"her row, 5 away: on the line only", 2, 5, 0, false, false},
      {"two rows up", 0, 0, 2.6f, false, false},
  };
  NinghongyeRig rig;
  std::vector<lh::Controller_Enemy*> enemies;
  for (const Case& c : cases) {
    enemies.push_back(&rig.Enemy(c.row, c.x, RowY(2) + c.up));
    enemies.back()->enemyMoveSpeed = 0;  // they stand where the case puts them
  }
  HeroSkillEvent_宁红夜& skill = rig.Ninghongye();
  ASSERT_TRUE(rig.StepUntilCast(skill));
  EXPECT_TRUE(skill.skillRange.Get()->activeSelf());
  std::vector<bool> reeled(enemies.size(), false);
  for (int i = 0; i < 185; ++i) {  // the 3 seconds of the skill
    rig.b.Step();
    for (std::size_t k = 0; k < enemies.size(); ++k) reeled[k] = reeled[k] || enemies[k]->state == State_Easy::Reeling;
  }
  EXPECT_EQ(skill.GetSkillState(), SkillState::InCD);
  EXPECT_FALSE(skill.skillRange.Get()->activeSelf());
  EXPECT_TRUE(skill.enemies_NineSquareGrid.empty());
  EXPECT_TRUE(skill.enemies_StraightLine.empty());
  for (std::size_t k = 0; k < enemies.size(); ++k) {
    SCOPED_TRACE(cases[k].where);
    EXPECT_EQ(reeled[k], cases[k].staggered);
    EXPECT_EQ(enemies[k]->enemyHealth < 100, cases[k].damaged);
  }
}

TEST(Skill宁红夜, DamageStepsCountTheTimeCarriedFromThePreviousCast) {
  // Steps fall at carried + n seconds of skill time; the first tick's step finds no enemy staggered
  // yet (staggering comes after it).
  struct Case {
    float carried;
    int hits;
    float first;  // seconds after the cast
  };
  for (Case c : {Case{0.5f, 3, 0.5f}, Case{0.995f, 2, 1.0f}}) {
    SCOPED_TRACE(c.carried);
    NinghongyeRig rig;
    lh::Controller_Enemy& enemy = rig.Enemy(2, 0.8f);
    HeroSkillEvent_宁红夜& skill = rig.Ninghongye();
    skill.currentSkillTime_宁红夜 = c.carried;
    ASSERT_TRUE(rig.StepUntilCast(skill));
    float first = -1;
    for (int i = 1; i <= 185; ++i) {
      rig.b.Step();
      if (first < 0 && enemy.enemyHealth < 100) first = static_cast<float>(i) * test::kStep;
    }
    EXPECT_FLOAT_EQ(enemy.enemyHealth, 100 - c.hits * kValue);
    EXPECT_NEAR(first, c.first, 0.05f);
    EXPECT_EQ(rig.Effects("VFX_宁红夜_Hit").size(), 0u);  // each hit's mark has ended
    EXPECT_LT(skill.currentSkillTime_宁红夜, 1.0f);       // kept for the next cast
  }
}

TEST(Skill宁红夜, EveryTickMarksEachTargetOnceAndNothingPilesUpWhilePaused) {
  NinghongyeRig rig;
  lh::Controller_Enemy& a = rig.Enemy(2, 0.8f);
  lh::Controller_Enemy& b = rig.Enemy(1, -0.5f);
  HeroSkillEvent_宁红夜& skill = rig.Ninghongye();
  ASSERT_TRUE(rig.StepUntilCast(skill));
  rig.b.Step(30);
  EXPECT_EQ(skill.enemies_NineSquareGrid.size(), 2u);  // met on every tick, listed once
  EXPECT_EQ(skill.enemies_StraightLine.size(), 1u);
  // A mark lives a few frames: each target carries one or a few, all at its feet.
  std::vector<eng::GameObject*> marks = rig.Effects("VFX_宁红夜");
  EXPECT_GE(marks.size(), 2u);
  EXPECT_LE(marks.size(), 8u);
  for (eng::GameObject* m : marks) {
    const eng::Vec3 p = m->transform().position();
    EXPECT_TRUE(eng::Vec3::Distance(p, a.transform().position()) < 0.01f ||
                eng::Vec3::Distance(p, b.transform().position()) < 0.01f);
  }
  const lh::ObjectPool* pool = lh::ObjectPoolManager::PoolOf(eng::Prefabs::Load(lh::kVfx宁红夜Path));
  ASSERT_NE(pool, nullptr);
  const int copies = pool->RuntimeSize();
  rig.b.world.SetTimeScale(0);
  rig.b.Step(120);
  EXPECT_EQ(pool->RuntimeSize(), copies);
  EXPECT_EQ(a.state, State_Easy::Reeling);
  rig.b.world.SetTimeScale(1);
  rig.b.Step(30);
  EXPECT_EQ(pool->RuntimeSize(), copies);
}

TEST(Skill宁红夜, WithNoEnemyEverInHerBoxSheNeverCasts) {
  NinghongyeRig rig;
  rig.Enemy(2, 3);  // on her line, out of her box
  HeroSkillEvent_宁红夜& skill = rig.Ninghongye(0.5f);
  rig.b.StepSeconds(4);  // the start wait's flag included
  EXPECT_FALSE(skill.isSkillOK);
  EXPECT_NE(rig.hero->state, State_Easy::Skill);
  EXPECT_FALSE(skill.skillRange.Get()->activeSelf());
}

TEST(Skill宁红夜, AnEnemyBackInItsPoolIsForgottenAndItsNextLifeIsNotHeld) {
  NinghongyeRig rig;
  lh::Controller_Enemy& e = rig.Enemy(2, 0.8f);
  HeroSkillEvent_宁红夜& skill = rig.Ninghongye();
  ASSERT_TRUE(rig.StepUntilCast(skill));
  e.BeHit(1000);
  ASSERT_TRUE(rig.StepUntil([&] { return !e.gameObject().activeSelf(); }, 2.5f));
  ASSERT_EQ(skill.GetSkillState(), SkillState::InSkillTime);
  // The same copy comes back as a new walker at the far end of another row: in the battle, the wave
  // manager ticks before the enemies, so a copy that went back to its pool comes out again a frame
  // later at the soonest.
  rig.b.Step();
  lh::Controller_Enemy* again = nullptr;
  for (int i = 0; i < 3 && again != &e; ++i) again = &test::SpawnEnemy(lh::EnemyType::普通僵尸, 4, {6, RowY(4), 0});
  ASSERT_EQ(again, &e);
  rig.b.Step(10);
  EXPECT_NE(e.state, State_Easy::Reeling);
  EXPECT_TRUE(skill.enemies_NineSquareGrid.empty());
}

}  // namespace
