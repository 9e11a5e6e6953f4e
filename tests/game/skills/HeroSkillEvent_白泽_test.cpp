// 白泽's sun: he always wants to cast, each cast drops one sun at his feet at depth −5, and he keeps
// yielding one per cooldown with or without enemies.
#include <gtest/gtest.h>

#include "game/battle/Controller_Sun.h"
#include "game/skills/skill_fixture.h"

namespace {

using lh::HeroSkillEvent_白泽;
using test::SkillRig;
using test::SkillState;

std::vector<lh::Controller_Sun*> Suns(SkillRig& rig) { return rig.b.world.FindObjectsOfType<lh::Controller_Sun>(); }

TEST(Skill白泽, ACastDropsOneSunAtHisFeetAtDepthMinusFive) {
  SkillRig rig;
  lh::Controller_Hero& hero = rig.Ready("HeroCard_白泽", 1, -2);
  ASSERT_TRUE(Suns(rig).empty());
  SkillRig::Skill(hero).TriggerHeroSkill();
  ASSERT_EQ(Suns(rig).size(), 1u);
  const eng::Vec3 at = Suns(rig)[0]->transform().position();
  EXPECT_NEAR(at.x, -2, 1e-4);
  EXPECT_NEAR(at.y, test::RowY(1), 1e-4);
  EXPECT_NEAR(at.z, -5, 1e-4);
  EXPECT_EQ(SkillRig::Skill(hero).GetSkillState(), SkillState::InCD);
  EXPECT_FALSE(SkillRig::Skill(hero).isSkillOK);
}

TEST(Skill白泽, HeYieldsASunWhenHisStartWaitEndsThenOnePerCooldown) {
  SkillRig rig;
  lh::Controller_Hero& hero = rig.Ready("HeroCard_白泽", 1, -2, {.start = 1, .play = 3});
  auto& skill = SkillRig::Skill<HeroSkillEvent_白泽>(hero);
  rig.b.StepSeconds(1.4f);
  EXPECT_TRUE(skill.isSkillOK);  // detecting: he always wants to
  EXPECT_TRUE(Suns(rig).empty());
  rig.b.StepSeconds(0.2f);  // the cast, half a second into the skill animation
  EXPECT_EQ(Suns(rig).size(), 1u);
  // Each cast is followed by 3 s of cooldown and half a second of animation.
  rig.b.StepSeconds(3.2f);
  EXPECT_EQ(Suns(rig).size(), 1u);
  rig.b.StepSeconds(0.4f);
  EXPECT_EQ(Suns(rig).size(), 2u);
  rig.b.StepSeconds(3.6f);
  EXPECT_EQ(Suns(rig).size(), 3u);
  EXPECT_EQ(rig.b.audio().CountPlayed("/Skill.wav"), 0u);  // he has no skill sound
}

}  // namespace
