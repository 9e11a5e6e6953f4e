// The hero controller: damage and the low-health sound, death freeing the cell, arrival sounds,
// the attack after a weapon change, the skill from Idle or Attack, and the health bar length.
#include "game/heroes/hero_fixture.h"

namespace {

using lh::State_Easy;
using lh::WeaponType;

class HeroTest : public ::testing::Test, protected test::HeroRig {};

TEST_F(HeroTest, LowHealthSoundPlaysOnceAtThirtyPercent) {
  lh::Controller_Hero& hero = Hero("HeroCard_天海");
  b.Step();
  hero.BeHit(69);
  EXPECT_EQ(hero.HeroHealth(), 31);
  EXPECT_EQ(b.Played("Hero_天海", "lowHealth"), 0u);
  hero.BeHit(1);  // exactly 30 %
  EXPECT_EQ(b.Played("Hero_天海", "lowHealth"), 1u);
  hero.BeHit(10);
  EXPECT_EQ(b.Played("Hero_天海", "lowHealth"), 1u);
  EXPECT_EQ(hero.state, State_Easy::Idle);
}

TEST_F(HeroTest, ALethalHitStopsAtZeroDiesOnceFreesTheCellAndDestroysTheHero) {
  lh::Controller_Hero& hero = Hero("HeroCard_天海");
  b.Step();
  hero.BeHit(150);
  EXPECT_EQ(hero.HeroHealth(), 0);
  EXPECT_EQ(hero.state, State_Easy::Die);
  EXPECT_EQ(b.Played("Hero_天海", "lowHealth"), 1u);  // the lethal hit plays it too
  b.Step(10);
  EXPECT_EQ(Playing(hero), "拳头/Animation_Die");
  EXPECT_FALSE(Skeleton(hero).state().Current()->loop());
  EXPECT_FALSE(hero.GetComponent<eng::BoxCollider2D>()->enabled());
  float t = Skeleton(hero).state().Current()->trackTime();
  hero.BeHit(10);  // hits while dying change nothing
  b.Step();
  EXPECT_EQ(hero.HeroHealth(), 0);
  EXPECT_GT(Skeleton(hero).state().Current()->trackTime(), t);
  EXPECT_TRUE(cell->isPlacement);
  EXPECT_EQ(hero.healthBarLength, 0);

  eng::Ref<eng::GameObject> go(&hero.gameObject());
  b.Step(60);  // the one-second death animation ends
  EXPECT_FALSE(cell->isPlacement);
  EXPECT_EQ(go.Get(), nullptr);
}

TEST_F(HeroTest, ArrivalAndLowHealthSoundsByHero) {
  struct Case {
    const char* hero;
    const char* list;  // nullptr: no sounds
  };
  for (Case c :
       {Case{"HeroCard_天海", "Hero_天海"}, Case{"HeroCard_胡桃", "Hero_胡桃"}, Case{"HeroCard_白泽", nullptr}}) {
    SCOPED_TRACE(c.hero);
    test::HeroRig rig;
    lh::Controller_Hero& hero = rig.Hero(c.hero);
    rig.b.Step();
    hero.BeHit(75);
    std::size_t sounds = 0;
    for (const eng::PlayRecord& r : rig.b.audio().Played())
      if (r.clip.find("/Hero_") != std::string::npos) ++sounds;
    EXPECT_EQ(sounds, c.list ? 2u : 0u);
    if (c.list) {
      EXPECT_EQ(rig.b.Played(c.list, "Enter"), 1u);
      EXPECT_EQ(rig.b.Played(c.list, "lowHealth"), 1u);
    }
    EXPECT_TRUE(hero.IsPlayLowHealthSFX());  // 白泽 too: the flag is set without a sound
  }
}

TEST_F(HeroTest, WeaponChangeSetsSkinAttackAndRange) {
  struct Case {
    WeaponType weapon;
    float attack, range;
    const char* skin;
  };
  for (Case c : {Case{WeaponType::weapon_Melee_长剑, 30, 2.5f, "长剑"},               // 20 x melee 1.5
                 Case{WeaponType::weapon_LongRange_豌豆五眼铳, 12, 9, "豌豆五眼铳"},  // unscaled
                 Case{WeaponType::weapon_LongRange_火铳, 10, 1, "default"}}) {        // no row: unchanged
    SCOPED_TRACE(std::string(lh::ToString(c.weapon)));
    test::HeroRig rig;
    lh::Controller_Hero& hero = rig.Hero("HeroCard_天海");
    EXPECT_EQ(hero.heroAttack, 10);  // the hero-table attack before any weapon change
    hero.weapon = c.weapon;
    hero.UpdateWeaponData();
    EXPECT_FLOAT_EQ(hero.heroAttack, c.attack);
    EXPECT_FLOAT_EQ(hero.attack_Range, c.range);
    EXPECT_EQ(Skeleton(hero).skeleton().skinName(), c.skin);
  }
}

TEST_F(HeroTest, TianhaiCastsOnlyFromAttackOthersAlsoFromIdle) {
  lh::Controller_Hero& tianhai = Hero("HeroCard_天海", true, true);
  b.Step(5);
  EXPECT_EQ(tianhai.state, State_Easy::Idle);
  tianhai.ChangeState(State_Easy::Attack);
  EXPECT_TRUE(Skeleton(tianhai).loop);
  b.Step();
  EXPECT_EQ(tianhai.state, State_Easy::Skill);

  test::HeroRig other;
  lh::Controller_Hero& hutao = other.Hero("HeroCard_胡桃", true, true);
  other.b.Step();
  EXPECT_EQ(hutao.state, State_Easy::Skill);
}

TEST_F(HeroTest, SkillPlaysOnceCastsAtItsEventThenBackToIdle) {
  lh::Controller_Hero& hero = Hero("HeroCard_胡桃", true, true, WeaponType::weapon_LongRange_火铳);
  b.Step();
  ASSERT_EQ(hero.state, State_Easy::Skill);
  auto* skill = hero.GetComponent<test::TestSkill>();
  skill->isSkillOK = false;  // cast once
  b.Step();
  EXPECT_EQ(Playing(hero), "拳头/Animation_Skill");  // whatever the weapon
  EXPECT_FALSE(Skeleton(hero).state().Current()->loop());
  b.Step(55);  // 0.93 s into the one-second skill
  EXPECT_EQ(skill->casts, 1);
  EXPECT_EQ(hero.state, State_Easy::Skill);
  b.Step(8);
  EXPECT_EQ(hero.state, State_Easy::Idle);
  b.Step();
  EXPECT_EQ(Playing(hero), "火铳/Animation_Idle_火铳");
  EXPECT_TRUE(Skeleton(hero).state().Current()->loop());
  EXPECT_EQ(skill->casts, 1);
}

TEST_F(HeroTest, WithoutASkillComponentTheSkillIsNeverReady) {
  lh::Controller_Hero& hero = Hero("HeroCard_胡桃");
  b.Step();
  hero.ChangeState(State_Easy::Attack);
  b.Step(3);
  EXPECT_EQ(hero.state, State_Easy::Attack);
  EXPECT_FALSE(hero.IsSkillOK());
  // A stray skill event (an animation that carries one) finds nothing to cast and changes nothing.
  eng::LogCapture log;
  hero.SkillEvent();
  b.Step();
  EXPECT_EQ(hero.state, State_Easy::Attack);
  EXPECT_EQ(Playing(hero), "拳头/Animation_Attack");
  EXPECT_EQ(log.Count(eng::LogLevel::Warning) + log.Count(eng::LogLevel::Error), 0u);
}

TEST_F(HeroTest, HealthBarLengthAndHealing) {
  lh::Controller_Hero& hero = Hero("HeroCard_胡桃");  // 80 health
  b.Step();
  EXPECT_EQ(hero.healthBarLength, 5);
  hero.BeHit(40);
  b.Step();
  EXPECT_FLOAT_EQ(hero.healthBarLength, 2.5f);
  hero.BeHit(0);
  EXPECT_EQ(hero.HeroHealth(), 40);
  hero.BeHit(-100);  // a negative hit heals up to the maximum
  EXPECT_EQ(hero.HeroHealth(), 80);
  hero.HeroHealth(1000);
  EXPECT_EQ(hero.HeroHealth(), 80);
  hero.HeroHealth(-3);
  EXPECT_EQ(hero.HeroHealth(), 0);
}

// A hero with nothing to do rests between frames: each thing it acts on shows in the next frame.
TEST_F(HeroTest, AHeroAtRestActsOnTheNextChangeOfHealthWeaponOrState) {
  struct Case {
    const char* what;
    void (*change)(lh::Controller_Hero&);
    const char* playing;
    float bar;
  };
  for (Case c : {Case{"a heal past a new maximum",
                      [](lh::Controller_Hero& h) {
                        h.heroMaxHealth = 160;
                        h.HeroHealth(120);
                      },
                      "拳头/Animation_Idle", 3.75f},
                 Case{"a weapon card",
                      [](lh::Controller_Hero& h) {
                        h.weapon = WeaponType::weapon_Melee_长剑;
                        h.UpdateWeaponData();
                      },
                      "长剑/Animation_Idle_长剑", 5},
                 Case{"an enemy in reach", [](lh::Controller_Hero& h) { h.ChangeState(State_Easy::Attack); },
                      "拳头/Animation_Attack", 5}}) {
    SCOPED_TRACE(c.what);
    test::HeroRig rig;
    lh::Controller_Hero& hero = rig.Hero("HeroCard_胡桃");  // 80 health, no skill
    rig.b.Step(10);
    c.change(hero);
    rig.b.Step();
    EXPECT_EQ(Playing(hero), c.playing);
    EXPECT_FLOAT_EQ(hero.healthBarLength, c.bar);
  }
}

TEST_F(HeroTest, AHeroWithoutATableRowHasAnEmptyBarAndFallsAtTheFirstHit) {
  lh::Controller_Hero& hero = Hero("HeroCard_宁红夜");  // not in the test table
  b.Step();
  EXPECT_EQ(hero.heroMaxHealth, 0);
  EXPECT_EQ(hero.healthBarLength, 0);
  hero.BeHit(1);
  EXPECT_EQ(hero.state, State_Easy::Die);
}

}  // namespace
