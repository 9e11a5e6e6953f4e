// 胡桃's healing: her reach of 1.5, the heal capped at full health, the heal effect on her own layer,
// the list kept once it holds nine heroes, and when she wants to cast.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "game/skills/skill_fixture.h"

namespace {

using lh::HeroSkillEvent_胡桃;
using lh::State_Easy;
using test::RowY;
using test::SkillRig;
using test::SkillState;

struct HutaoRig : SkillRig {
  lh::Controller_Hero* hutao = nullptr;

  /// 胡桃 at (0, row 2) healing `value` a second, detecting from her first tick unless told.
  HeroSkillEvent_胡桃& Hutao(float value = 10, float start = 1000, float play = 0) {
    hutao = &Hero("HeroCard_胡桃", 2, 0, {.start = start, .play = play, .value = value});
    return Skill<HeroSkillEvent_胡桃>(*hutao);
  }
  /// A hero that does nothing on its own, at (x, y) of `row`'s layer, at `health` of 100.
  lh::Controller_Hero& Other(float x, float y, float health, int row = 2) {
    lh::Controller_Hero& h = Hero("HeroCard_天海", row, x, {.health = 100});
    h.transform().SetPosition({x, y, -1});
    h.HeroHealth(health);
    Detection(h).SetEnabled(false);
    return h;
  }
  bool Listed(HeroSkillEvent_胡桃& skill, lh::Controller_Hero& h) {
    for (auto& ref : skill.heroList)
      if (ref.Get() == &h) return true;
    return false;
  }
};

TEST(Skill胡桃, SheHealsTheHeroesWithinOnePointFiveHerselfIncluded) {
  struct Case {
    float distance;
    bool healed;
  };
  for (Case c : {Case{1.5f, true}, Case{1.6f, false}}) {
    SCOPED_TRACE(c.distance);
    HutaoRig rig;
    HeroSkillEvent_胡桃& skill = rig.Hutao();
    lh::Controller_Hero& other = rig.Other(c.distance, RowY(2), 50);
    rig.hutao->HeroHealth(90);  // so that she casts either way
    ASSERT_TRUE(rig.StepUntil([&] { return skill.GetSkillState() == SkillState::InSkillTime; }, 2));
    EXPECT_TRUE(skill.skillObject_胡桃.Get()->activeSelf());
    EXPECT_TRUE(rig.Listed(skill, *rig.hutao));
    EXPECT_EQ(rig.Listed(skill, other), c.healed);
    rig.b.StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(rig.hutao->HeroHealth(), 100);
    EXPECT_FLOAT_EQ(other.HeroHealth(), c.healed ? 60 : 50);
  }
}

TEST(Skill胡桃, AHealStopsAtFullHealth) {
  struct Case {
    float health, value, healed;
  };
  for (Case c : {Case{95, 10, 100}, Case{80, 10, 90}, Case{99.5f, 0.25f, 99.75f}}) {
    SCOPED_TRACE(c.health);
    HutaoRig rig;
    HeroSkillEvent_胡桃& skill = rig.Hutao(c.value);
    rig.hutao->HeroHealth(c.health);
    ASSERT_TRUE(rig.StepUntil([&] { return skill.GetSkillState() == SkillState::InSkillTime; }, 2));
    rig.b.StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(rig.hutao->HeroHealth(), c.healed);
  }
}

TEST(Skill胡桃, FiveSecondsOfHealsOnceASecondEachMarkedOnHerLayer) {
  HutaoRig rig;
  HeroSkillEvent_胡桃& skill = rig.Hutao(10, 0.1f, 1000);
  lh::Controller_Hero& above = rig.Other(0, RowY(1), 20, 1);  // the row above, 1.3 away
  ASSERT_TRUE(rig.StepUntil([&] { return skill.GetSkillState() == SkillState::InSkillTime; }, 2));
  rig.b.StepSeconds(1.1f);
  EXPECT_FLOAT_EQ(above.HeroHealth(), 30);
  std::vector<eng::GameObject*> heals = rig.Effects("VFX_胡桃");
  ASSERT_EQ(heals.size(), 2u);  // her and the hero above
  for (eng::GameObject* fx : heals) {
    auto* r = fx->GetComponent<eng::Renderer>();
    EXPECT_EQ(r->sortingLayerName(), "Plant_2");  // hers, not the healed hero's "Plant_1"
    EXPECT_EQ(r->sortingOrder(), 3);
  }
  rig.b.StepSeconds(4);
  // A step each time a whole second has gathered, the overshoot dropped: at 60 frames a second the
  // fifth may fall just after the end.
  EXPECT_GE(above.HeroHealth(), 60);
  EXPECT_LE(above.HeroHealth(), 70);
  EXPECT_EQ(skill.GetSkillState(), SkillState::InCD);
  EXPECT_FALSE(skill.skillObject_胡桃.Get()->activeSelf());
  EXPECT_TRUE(skill.heroList.empty());
}

TEST(Skill胡桃, OnceNineHeroesAreListedTheListIsKeptUntilTheSkill) {
  HutaoRig rig;
  HeroSkillEvent_胡桃& skill = rig.Hutao();
  std::vector<lh::Controller_Hero*> ring;
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.785398f;
    ring.push_back(&rig.Other(std::cos(a), RowY(2) + std::sin(a), 100));
  }
  rig.b.Step(3);
  ASSERT_EQ(skill.heroList.size(), 9u);
  EXPECT_FALSE(skill.isSkillOK);  // everyone at full health
  // Heroes come and go: the list does not notice.
  rig.b.world.Destroy(&ring[0]->gameObject());
  lh::Controller_Hero& newcomer = rig.Other(0.3f, RowY(2), 10);
  rig.b.Step(3);
  EXPECT_EQ(skill.heroList.size(), 9u);
  EXPECT_FALSE(rig.Listed(skill, newcomer));
  EXPECT_FALSE(skill.isSkillOK);
  ring[3]->HeroHealth(60);  // a listed hero is hurt
  rig.b.Step();
  EXPECT_TRUE(skill.isSkillOK);
}

TEST(Skill胡桃, AloneAndWholeSheWaitsHurtSheCasts) {
  HutaoRig rig;
  HeroSkillEvent_胡桃& skill = rig.Hutao();
  rig.b.StepSeconds(3);
  EXPECT_FALSE(skill.isSkillOK);
  EXPECT_EQ(rig.hutao->state, State_Easy::Idle);
  rig.hutao->BeHit(5);
  rig.b.Step();
  EXPECT_TRUE(skill.isSkillOK);
  EXPECT_EQ(rig.hutao->state, State_Easy::Skill);
}

TEST(Skill胡桃, HerFirstCastFollowsTheStartWaitEvenWithNobodyHurt) {
  HutaoRig rig;
  HeroSkillEvent_胡桃& skill = rig.Hutao(10, 1);
  rig.b.StepSeconds(1.6f);
  EXPECT_EQ(skill.GetSkillState(), SkillState::InSkillTime);
  EXPECT_TRUE(skill.skillObject_胡桃.Get()->activeSelf());
  EXPECT_EQ(rig.b.Played("Hero_胡桃", "Skill"), 1u);
}

}  // namespace
