// 天海's guard: his short ray, the guard shown exactly for its 10 seconds on his layer, the damage
// he takes scaled while it stands, the heal of 5 % of his current health at its end, and no cast
// from Idle.
#include <gtest/gtest.h>

#include "engine/render/sorting_group.h"
#include "game/skills/skill_fixture.h"

namespace {

using lh::HeroSkillEvent_天海;
using lh::State_Easy;
using test::RowY;
using test::SkillRig;
using test::SkillState;

eng::GameObject& Guard(lh::Controller_Hero& h) {
  return *SkillRig::Skill<HeroSkillEvent_天海>(h).skillObject_天海.Get();
}

TEST(Skill天海, TheGuardStandsTenSecondsThenHealsFivePercentOfTheCurrentHealth) {
  struct Case {
    float health, healed;
  };
  for (Case c : {Case{80, 84}, Case{99, 100}, Case{0, 0}}) {
    SCOPED_TRACE(c.health);
    SkillRig rig;
    lh::Controller_Hero& hero = rig.Ready("HeroCard_天海", 2, 0, {.health = 100});
    auto& skill = SkillRig::Skill<HeroSkillEvent_天海>(hero);
    auto* group = Guard(hero).GetComponent<eng::SortingGroup>();
    EXPECT_EQ(group->sortingLayerName(), "Plant_2");  // the hero's layer, one above him
    EXPECT_EQ(group->sortingOrder(), 3);
    EXPECT_FALSE(Guard(hero).activeSelf());
    hero.HeroHealth(c.health);
    skill.TriggerHeroSkill();
    EXPECT_EQ(skill.GetSkillState(), SkillState::InSkillTime);
    EXPECT_TRUE(Guard(hero).activeSelf());
    EXPECT_TRUE(hero.isInSkillTime_天海);
    rig.b.StepSeconds(9.9f);
    EXPECT_TRUE(Guard(hero).activeSelf());
    EXPECT_FLOAT_EQ(hero.HeroHealth(), c.health);
    rig.b.StepSeconds(0.2f);
    EXPECT_FALSE(Guard(hero).activeSelf());
    EXPECT_FALSE(hero.isInSkillTime_天海);
    EXPECT_EQ(skill.GetSkillState(), SkillState::InCD);
    EXPECT_FLOAT_EQ(hero.HeroHealth(), c.healed);
  }
}

TEST(Skill天海, WhileTheGuardStandsTheDamageIsScaledBySkillValue) {
  SkillRig rig;
  lh::Controller_Hero& hero = rig.Ready("HeroCard_天海", 2, 0, {.value = 0.4f, .health = 100});
  hero.BeHit(10);
  EXPECT_FLOAT_EQ(hero.HeroHealth(), 90);
  SkillRig::Skill(hero).TriggerHeroSkill();
  hero.BeHit(10);
  EXPECT_FLOAT_EQ(hero.HeroHealth(), 86);
  rig.b.StepSeconds(10.1f);
  EXPECT_FLOAT_EQ(hero.HeroHealth(), 86 * 1.05f);
  hero.BeHit(10);
  EXPECT_FLOAT_EQ(hero.HeroHealth(), 86 * 1.05f - 10);
}

TEST(Skill天海, HisRayReachesOneUnit) {
  // The targets are 0.7 wide: their near edge stands 0.35 left of their centre.
  struct Case {
    float x;
    bool ok;
  };
  for (Case c : {Case{0.9f, true}, Case{1.3f, true}, Case{1.4f, false}, Case{2.1f, false}}) {
    SCOPED_TRACE(c.x);
    SkillRig rig;
    lh::Controller_Hero& hero = rig.Ready("HeroCard_天海", 2, 0, {.play = 0});  // detecting at once
    rig.Target(c.x, RowY(2));
    rig.b.Step();  // he sees the target and attacks; from then on his skill looks
    ASSERT_EQ(hero.state, State_Easy::Attack);
    rig.b.Step();
    EXPECT_EQ(SkillRig::Skill(hero).isSkillOK, c.ok);
    EXPECT_EQ(hero.state, c.ok ? State_Easy::Skill : State_Easy::Attack);
  }
}

TEST(Skill天海, WithAReadySkillHeWaitsInIdleUntilHeAttacks) {
  SkillRig rig;
  // The enemy is in his skill's ray, but beyond x = 4.0 where heroes engage.
  lh::Controller_Hero& hero = rig.Ready("HeroCard_天海", 2, 3.4f, {.play = 0});
  eng::GameObject& target = rig.Target(4.2f, RowY(2));
  rig.b.Step(30);
  EXPECT_EQ(hero.state, State_Easy::Idle);
  target.transform().SetPosition({3.9f, RowY(2), 0});
  rig.b.Step();
  EXPECT_EQ(hero.state, State_Easy::Attack);
  rig.b.Step();
  EXPECT_EQ(hero.state, State_Easy::Skill);
  rig.b.StepSeconds(0.6f);  // the skill event
  EXPECT_TRUE(Guard(hero).activeSelf());
}

}  // namespace
