// The cycle every skill shares: which of the start wait and the cooldown opens detection first,
// the cooldown after a cast, the start wait breaking into a timed phase, game time only, the frame
// order between the skill and its hero, and the base skill sound of each hero.
#include <gtest/gtest.h>

#include <optional>

#include "game/skills/skill_fixture.h"

namespace {

using lh::State_Easy;
using test::SkillNumbers;
using test::SkillState;

/// A skill whose detection says what the test tells it (nothing: leaves `isSkillOK` as it is) and
/// whose cast opens a timed phase of `timed` seconds (0: the cooldown at once).
struct ProbeSkill : lh::HeroSkillEvent {
  std::optional<bool> report;
  float timed = 0;
  int detections = 0, skillTicks = 0, casts = 0;

  void InSkillRaycastDetection() override {
    ++detections;
    if (report) isSkillOK = *report;
  }
  void TriggerHeroSkill() override {
    HeroSkillEvent::TriggerHeroSkill();
    ++casts;
    isSkillOK = false;
    skillState = timed > 0 ? SkillState::InSkillTime : SkillState::InCD;
    if (timed > 0) Invoke([this] { skillState = SkillState::InCD; }, timed);
  }
  void InSkillTime() override { ++skillTicks; }
};

/// A hero named `name` (a hero table row of the test tables) carrying the probe, in row 2.
struct ProbeRig {
  test::SkillRig rig;
  float made = 0;  // game time when the hero was made

  lh::Controller_Hero& Hero(const std::string& name, SkillNumbers n) {
    const eng::Prefab& prefab = eng::Prefabs::Register("Test/Skill/Probe/" + name, [name](eng::GameObject& root) {
      root.SetTag("Hero");
      root.SetLayer(lh::layers::kHero);
      auto& skeleton = root.AddComponent<eng::SkeletonAnimation>("skeletons/HeroCard_胡桃.json");
      skeleton.loop = true;
      root.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.8f, 1.1f}, eng::Vec2{}, true);
      root.AddComponent<lh::HeroSpineAnimation>().skeletonAnimation = &skeleton;
      auto& hero = root.AddComponent<lh::Controller_Hero>();
      hero.heroName = name;
      root.AddComponent<ProbeSkill>();
    });
    auto* hero = rig.b.world.Instantiate(prefab, {0, test::RowY(2), -1}, eng::Quat::Identity())
                     ->GetComponent<lh::Controller_Hero>();
    hero->row = 2;
    hero->SetSpineSortingLayer("Plant_2", 2);
    made = static_cast<float>(rig.b.world.time());
    hero->heroSkillCDInStart = n.start;
    hero->heroSkillCDInPlay = n.play;
    hero->heroMaxHealth = n.health;
    hero->HeroHealth(n.health);
    return *hero;
  }
  static ProbeSkill& Probe(lh::Controller_Hero& h) { return *h.GetComponent<ProbeSkill>(); }
  /// Steps to `seconds` of game time since the rig was made (its first frame).
  void StepTo(float seconds) {
    while (rig.b.world.time() + test::kStep / 2 < seconds) rig.b.Step();
  }
};

TEST(SkillCycle, WhicheverOfStartWaitAndCooldownEndsFirstOpensDetection) {
  struct Case {
    float start, play, opens;
    bool ok;  // the start wait opens with isSkillOK set; the cooldown leaves it to the detection
  };
  for (Case c : {Case{5, 20, 5, true}, Case{8, 2, 2, false}, Case{3, 12, 3, true}}) {
    SCOPED_TRACE(std::to_string(c.start) + " / " + std::to_string(c.play));
    ProbeRig p;
    lh::Controller_Hero& hero = p.Hero("HeroCard_天海", {c.start, c.play});  // never casts from Idle
    ProbeSkill& skill = ProbeRig::Probe(hero);
    p.StepTo(p.made + c.opens - 0.1f);
    EXPECT_EQ(skill.GetSkillState(), SkillState::InCD);
    EXPECT_EQ(skill.detections, 0);
    p.StepTo(p.made + c.opens + 0.1f);
    EXPECT_EQ(skill.GetSkillState(), SkillState::InSkillDetection);
    EXPECT_GT(skill.detections, 0);
    EXPECT_EQ(skill.isSkillOK, c.ok);
    EXPECT_EQ(hero.state, State_Easy::Idle);
  }
}

TEST(SkillCycle, TheNextDetectionComesACooldownAfterTheCastOrAfterTheTimedPhase) {
  for (float timed : {0.0f, 4.0f}) {
    SCOPED_TRACE(timed);
    ProbeRig p;
    lh::Controller_Hero& hero = p.Hero("HeroCard_胡桃", {5, 20});
    ProbeSkill& skill = ProbeRig::Probe(hero);
    skill.timed = timed;
    ASSERT_TRUE(p.rig.StepUntil([&] { return skill.casts == 1; }, 7));  // after the start wait
    const float cast = static_cast<float>(p.rig.b.world.time());
    const int detections = skill.detections;
    EXPECT_EQ(skill.GetSkillState(), timed > 0 ? SkillState::InSkillTime : SkillState::InCD);
    p.StepTo(cast + timed + 19.9f);
    EXPECT_EQ(skill.GetSkillState(), SkillState::InCD);
    EXPECT_EQ(skill.detections, detections);
    p.StepTo(cast + timed + 20.1f);
    EXPECT_EQ(skill.GetSkillState(), SkillState::InSkillDetection);
    EXPECT_EQ(skill.casts, 1);  // the cooldown does not set isSkillOK
  }
}

TEST(SkillCycle, TheStartWaitBreaksIntoATimedPhaseWhoseEndStillComes) {
  ProbeRig p;
  lh::Controller_Hero& hero = p.Hero("HeroCard_胡桃", {8, 2});
  ProbeSkill& skill = ProbeRig::Probe(hero);
  skill.timed = 10;
  skill.report = true;
  ASSERT_TRUE(p.rig.StepUntil([&] { return skill.casts == 1; }, 3));  // detection opened at 2 s
  const float cast = static_cast<float>(p.rig.b.world.time());
  skill.report.reset();
  p.StepTo(p.made + 7.9f);
  EXPECT_EQ(skill.GetSkillState(), SkillState::InSkillTime);
  EXPECT_GT(skill.skillTicks, 0);
  p.StepTo(p.made + 8.1f);  // the start wait has ended inside the timed phase
  EXPECT_EQ(skill.GetSkillState(), SkillState::InSkillDetection);
  EXPECT_TRUE(skill.isSkillOK);
  const int ticks = skill.skillTicks;
  p.rig.b.Step(5);
  EXPECT_EQ(skill.skillTicks, ticks);  // the timed phase's own work stopped
  p.StepTo(cast + 10.1f);              // 10 s after the first cast: its end
  EXPECT_EQ(skill.GetSkillState(), SkillState::InCD);
  EXPECT_EQ(skill.casts, 2);  // the hero cast again on the start wait's flag meanwhile
}

TEST(SkillCycle, StartWaitAndCooldownCountGameTimeOnly) {
  ProbeRig p;
  lh::Controller_Hero& hero = p.Hero("HeroCard_天海", {2, 3});
  ProbeSkill& skill = ProbeRig::Probe(hero);
  p.rig.b.world.SetTimeScale(0);  // paused: the game-over or settings panel is up
  p.rig.b.Step(600);
  EXPECT_EQ(skill.GetSkillState(), SkillState::InCD);
  EXPECT_EQ(skill.CurrentSkillCD(), 0);
  p.rig.b.world.SetTimeScale(1);
  p.rig.b.StepSeconds(1.9f);
  EXPECT_EQ(skill.GetSkillState(), SkillState::InCD);
  p.rig.b.StepSeconds(0.2f);
  EXPECT_EQ(skill.GetSkillState(), SkillState::InSkillDetection);
  EXPECT_TRUE(skill.isSkillOK);
}

// Skills tick before their heroes: the hero acts on the detection of the same frame, and the flag
// left by the start wait is replaced by that frame's detection before the hero sees it.
TEST(SkillCycle, TheHeroReadsTheDetectionOfTheSameFrame) {
  ProbeRig p;
  lh::Controller_Hero& hero = p.Hero("HeroCard_胡桃", {1, 1000});
  ProbeSkill& skill = ProbeRig::Probe(hero);
  skill.report = false;
  ASSERT_TRUE(p.rig.StepUntil([&] { return skill.GetSkillState() == SkillState::InSkillDetection; }, 2));
  ASSERT_TRUE(skill.isSkillOK);  // set by the start wait, after this frame's ticks
  p.rig.b.Step(30);
  EXPECT_EQ(hero.state, State_Easy::Idle);  // the detection cleared it before the hero looked
  EXPECT_EQ(skill.casts, 0);
  skill.report = true;
  p.rig.b.Step();  // one frame: the detection, then the hero
  EXPECT_EQ(hero.state, State_Easy::Skill);
}

TEST(SkillCycle, TheCastPlaysTheHerosSkillSound) {
  struct Case {
    const char* hero;
    const char* list;  // nullptr: no sound
  };
  for (Case c :
       {Case{"HeroCard_天海", "Hero_天海"}, Case{"HeroCard_胡桃", "Hero_胡桃"}, Case{"HeroCard_宁红夜", "Hero_宁红夜"},
        Case{"HeroCard_季沧海", nullptr}, Case{"HeroCard_白泽", nullptr}}) {
    SCOPED_TRACE(c.hero);
    ProbeRig p;
    lh::Controller_Hero& hero = p.Hero(c.hero, {});
    p.rig.b.Step();
    const std::size_t before = p.rig.b.audio().Played().size();
    ProbeRig::Probe(hero).lh::HeroSkillEvent::TriggerHeroSkill();
    if (c.list) {
      EXPECT_EQ(p.rig.b.Played(c.list, "Skill"), 1u);
    } else {
      EXPECT_EQ(p.rig.b.audio().Played().size(), before);
    }
  }
}

}  // namespace
