// 季沧海's blazing fist: the detection's three answers (nothing, an enemy still beyond x = 4.0, an
// enemy at 4.0), one projectile per cast carrying his skill value along his row, and the skill
// sound once per successful detection.
#include <gtest/gtest.h>

#include "engine/render/sorting_group.h"
#include "game/skills/skill_fixture.h"

namespace {

using lh::HeroSkillEvent_季沧海;
using lh::State_Easy;
using lh::WeaponType;
using test::RowY;
using test::SkillRig;
using test::SkillState;

TEST(Skill季沧海, DetectionSetsClearsOrKeepsTheFlagByWhereTheFirstEnemyStands) {
  struct Case {
    const char* what;
    float x;  // 0: nothing in the ray
    bool before, after;
  };
  for (Case c : {Case{"nothing", 0, true, false}, Case{"at 6", 6, true, true}, Case{"at 6", 6, false, false},
                 Case{"at 4", 4, false, true}}) {
    SCOPED_TRACE(std::string(c.what) + (c.before ? ", set before" : ", clear before"));
    SkillRig rig;
    lh::Controller_Hero& hero = rig.Ready("HeroCard_季沧海", 2, -3, {.play = 0});
    auto& skill = SkillRig::Skill<HeroSkillEvent_季沧海>(hero);
    if (c.x != 0) rig.Target(c.x, RowY(2));
    skill.isSkillOK = c.before;
    skill.isPlaySFX = true;
    rig.b.Step();
    EXPECT_EQ(skill.isSkillOK, c.after);
    EXPECT_EQ(skill.isPlaySFX, c.x != 4);  // a success allows the sound again
  }
}

TEST(Skill季沧海, HeWaitsForTheEnemyToWalkToFourThenOneFistHitsItWithHisSkillValue) {
  SkillRig rig;
  lh::Controller_Hero& hero = rig.Ready("HeroCard_季沧海", 2, -3, {.play = 0.1f, .value = 37});
  SkillRig::Detection(hero).SetEnabled(false);  // his own blows stay out of the count
  lh::Controller_Enemy& enemy = rig.Enemy(2, 6);
  ASSERT_TRUE(rig.StepUntil([&] { return hero.state == State_Easy::Skill; }, 30));
  EXPECT_LE(enemy.transform().position().x, 4.0f);
  EXPECT_GT(enemy.transform().position().x, 3.9f);  // cast as soon as it came that far
  EXPECT_TRUE(rig.Active(WeaponType::weapon_Skill_季沧海).empty());
  ASSERT_TRUE(rig.StepUntil([&] { return !rig.Active(WeaponType::weapon_Skill_季沧海).empty(); }, 1));
  ASSERT_EQ(rig.Active(WeaponType::weapon_Skill_季沧海).size(), 1u);
  EXPECT_EQ(rig.b.Played("Hero_季沧海", "Skill"), 1u);
  lh::WeaponAttackRange& fist = *rig.Active(WeaponType::weapon_Skill_季沧海)[0];
  EXPECT_EQ(fist.row, 2);
  EXPECT_EQ(fist.attack, 37);
  EXPECT_NEAR(fist.transform().position().x, -3, 0.2f);
  EXPECT_EQ(fist.SortingGroup()->sortingLayerName(), "Plant_2");
  EXPECT_EQ(fist.SortingGroup()->sortingOrder(), 3);
  EXPECT_EQ(SkillRig::Skill(hero).GetSkillState(), SkillState::InCD);
  const float health = enemy.enemyHealth;
  ASSERT_TRUE(rig.StepUntil([&] { return !fist.gameObject().activeSelf(); }, 3));  // gone at x = 5.0
  EXPECT_FLOAT_EQ(enemy.enemyHealth, health - 37);
}

TEST(Skill季沧海, ACastThatOnlyTheStartWaitAllowedIsSilent) {
  SkillRig rig;
  lh::Controller_Hero& hero = rig.Ready("HeroCard_季沧海", 2, -3, {.start = 8, .play = 2});
  auto& skill = SkillRig::Skill<HeroSkillEvent_季沧海>(hero);
  SkillRig::Detection(hero).SetEnabled(false);  // he stays in Idle between casts
  eng::GameObject& target = rig.Target(4, RowY(2));
  ASSERT_TRUE(rig.StepUntil([&] { return skill.isPlaySFX; }, 3));  // the cooldown opened detection at 2 s
  EXPECT_EQ(rig.b.Played("Hero_季沧海", "Skill"), 1u);
  // The next enemy stays beyond 4.0: the detection never succeeds again.
  target.transform().SetPosition({4.5f, RowY(2), 0});
  ASSERT_TRUE(rig.StepUntil([&] { return skill.GetSkillState() == SkillState::InSkillDetection; }, 3));
  rig.b.StepSeconds(2);
  EXPECT_FALSE(skill.isSkillOK);
  EXPECT_EQ(hero.state, State_Easy::Idle);
  // At 8 s the start wait sets the flag, the detection keeps it, and he casts without a sound.
  ASSERT_TRUE(rig.StepUntil([&] { return hero.state == State_Easy::Skill; }, 5));
  ASSERT_TRUE(rig.StepUntil([&] { return skill.GetSkillState() == SkillState::InCD; }, 1));
  EXPECT_EQ(rig.Active(WeaponType::weapon_Skill_季沧海).size(), 1u);
  EXPECT_EQ(rig.b.Played("Hero_季沧海", "Skill"), 1u);
}

}  // namespace
