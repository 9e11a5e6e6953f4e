// The hero's animation adapter: names per weapon and state, one strike per attack event, no
// restart of a running animation, skin changes with the setup pose, and the event handler's life.
#include "game/heroes/hero_fixture.h"

namespace {

using lh::State_Easy;
using lh::WeaponType;

class HeroAnimationTest : public ::testing::Test, protected test::HeroRig {};

TEST_F(HeroAnimationTest, BroadswordAttackLoopsAndStrikesOncePerEvent) {
  lh::Controller_Hero& hero = Hero("HeroCard_天海", false, false, WeaponType::weapon_Melee_阔刀);
  b.Step();
  EXPECT_EQ(Playing(hero), "阔刀/Animation_Idle_阔刀");
  hero.ChangeState(State_Easy::Attack);
  b.Step();
  EXPECT_EQ(Playing(hero), "阔刀/Animation_Attack_阔刀");
  EXPECT_TRUE(Skeleton(hero).state().Current()->loop());
  b.StepSeconds(3.9f);  // three passes of 1.3 s, the strike at 0.75 s of each
  EXPECT_EQ(Attacks(hero), 3);
}

TEST_F(HeroAnimationTest, PlayingTheSameAnimationEveryFrameDoesNotRestartIt) {
  lh::Controller_Hero& hero = Hero("HeroCard_天海");
  b.Step(2);
  float before = Skeleton(hero).state().Current()->trackTime();
  b.Step(120);  // Idle is asked for on every frame tick
  EXPECT_EQ(Playing(hero), "拳头/Animation_Idle");
  EXPECT_NEAR(Skeleton(hero).state().Current()->trackTime(), before + 2.0f, 1e-3f);
}

TEST_F(HeroAnimationTest, AWeaponWithoutAnAnimationIsLoggedAndTheCurrentOneGoesOn) {
  lh::Controller_Hero& hero = Hero("HeroCard_天海");
  b.Step();
  auto* animation = hero.GetComponent<lh::HeroSpineAnimation>();
  eng::LogCapture log;
  // The shell burst has no hero animations; a number past every weapon (a hostile save) neither.
  animation->PlayAnimation_Idle(WeaponType::weapon_火炮炸开);
  animation->PlayAnimaton_Attack(static_cast<WeaponType>(-1));
  animation->PlayAnimaton_Die(static_cast<WeaponType>(42));
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "HeroSpineAnimation: no Idle animation for weapon"), 1u);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 3u);
  EXPECT_EQ(Playing(hero), "拳头/Animation_Idle");
}

TEST_F(HeroAnimationTest, SkinChangeResetsTheSlotsToTheSetupPose) {
  lh::Controller_Hero& hero = Hero("HeroCard_天海");
  b.Step();
  eng::Skeleton& skeleton = Skeleton(hero).skeleton();
  eng::Slot* slot = nullptr;
  for (eng::Slot& s : skeleton.slots())
    if (!s.data().attachment.empty()) slot = &s;
  ASSERT_NE(slot, nullptr);
  skeleton.SetAttachment(slot->name(), "");
  auto* animation = hero.GetComponent<lh::HeroSpineAnimation>();
  animation->SwicthSkin(WeaponType::weapon_LongRange_火铳);
  EXPECT_EQ(skeleton.skinName(), "火铳");
  EXPECT_EQ(slot->attachmentName(), slot->data().attachment);

  eng::LogCapture log;
  animation->SwicthSkin(WeaponType::weapon_Melee_拳);  // the fist has no skin: logged, skipped
  EXPECT_EQ(skeleton.skinName(), "火铳");
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
}

TEST_F(HeroAnimationTest, OnlyTheTwoNamedEventsReachTheHeroAndOnlyWhileActive) {
  lh::Controller_Hero& hero = Hero("HeroCard_胡桃", true, false);
  b.Step();
  auto* animation = hero.GetComponent<lh::HeroSpineAnimation>();
  auto* skill = hero.GetComponent<test::TestSkill>();
  eng::AnimationState& state = Skeleton(hero).state();
  EXPECT_EQ(state.eventHandlerCount(), 1u);
  eng::TrackEntry& entry = *state.Current();
  eng::EventData attack{"Event_Attack"}, cast{"Event_Skill"}, other{"Event_Other"};
  animation->HandleSpineEvent(entry, eng::Event{&attack, 0});
  animation->HandleSpineEvent(entry, eng::Event{&cast, 0});
  animation->HandleSpineEvent(entry, eng::Event{&other, 0});
  EXPECT_EQ(Attacks(hero), 1);
  EXPECT_EQ(skill->casts, 1);
  hero.gameObject().SetActive(false);
  EXPECT_EQ(state.eventHandlerCount(), 0u);
  hero.gameObject().SetActive(true);
  EXPECT_EQ(state.eventHandlerCount(), 1u);
}

}  // namespace
