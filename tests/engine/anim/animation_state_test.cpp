// Track 0 of the animation state: set by name, complete test, events per pass, time scale,
// attachment keys and interpolation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/test_skeleton.h"
#include "engine/core/log.h"

namespace {

class AnimationStateTest : public ::testing::Test {
 protected:
  std::shared_ptr<const eng::SkeletonData> data =
      eng::SkeletonData::FromJson(anim_test::kSkeleton, "skeletons/Test.json");
  eng::Skeleton skeleton{data};
  eng::AnimationState state{data};
  std::vector<std::string> fired;  // "animation:event"

  void SetUp() override {
    state.AddEventHandler(
        [this](eng::TrackEntry& entry, const eng::Event& e) { fired.push_back(entry.name() + ":" + e.name()); });
  }
  void Steps(float seconds, float dt = 1 / 60.0f) {
    for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) Pose(dt);
  }
  void Pose(float dt) {
    state.Update(dt);
    state.Apply(skeleton);
  }
  eng::Bone& Arm() { return *skeleton.FindBone("arm"); }
};

TEST_F(AnimationStateTest, SettingTheSameNameWithTheSameLoopFlagDoesNotRestart) {
  eng::TrackEntry* idle = state.SetAnimation("Idle", true);
  ASSERT_NE(idle, nullptr);
  Steps(0.3f);
  EXPECT_EQ(state.SetAnimation("Idle", true), idle);
  EXPECT_NEAR(state.Current()->trackTime(), 0.3f, 1e-4);
  // The same name with the other loop flag starts again from the beginning.
  eng::TrackEntry* once = state.SetAnimation("Idle", false);
  EXPECT_FALSE(once->loop());
  EXPECT_EQ(once->trackTime(), 0.0f);
  EXPECT_EQ(state.RestartAnimation("Idle", false)->trackTime(), 0.0f);
}

TEST_F(AnimationStateTest, CompleteMeansTheEndWasReachedAtLeastOnce) {
  state.SetAnimation("Attack", false);  // 0.8 s, once
  Pose(0.7f);
  EXPECT_FALSE(state.Current()->IsComplete());
  Pose(0.1f);
  EXPECT_TRUE(state.Current()->IsComplete());
  Pose(5.0f);
  EXPECT_TRUE(state.Current()->IsComplete());
  EXPECT_FLOAT_EQ(state.Current()->animationTime(), 0.8f);  // a one-shot holds its last pose

  state.SetAnimation("Idle", true);  // 1 s, looping
  Pose(0.9f);
  EXPECT_FALSE(state.Current()->IsComplete());
  Pose(0.2f);
  EXPECT_TRUE(state.Current()->IsComplete());
  EXPECT_NEAR(state.Current()->animationTime(), 0.1f, 1e-5);
}

struct EventCase {
  const char* animation;
  bool loop;
  std::vector<float> deltas;
  std::vector<std::string> expected;
};

TEST_F(AnimationStateTest, EventsFireOncePerPassAlsoAcrossLoopsAndLargeDeltas) {
  const std::vector<float> frames(150, 1 / 60.0f);  // 2.5 s in frames
  const EventCase cases[] = {
      {"Attack", true, frames, {"Attack:Event_Attack", "Attack:Event_Attack", "Attack:Event_Attack"}},
      {"Attack", true, {2.5f}, {"Attack:Event_Attack", "Attack:Event_Attack", "Attack:Event_Attack"}},
      {"Attack", false, frames, {"Attack:Event_Attack"}},
      {"Attack", false, {2.5f}, {"Attack:Event_Attack"}},
      // An event at 0 fires as the track starts, and again at each wrap.
      {"Skill", true, {0.1f}, {"Skill:Event_Start"}},
      {"Skill", true, {0.5f, 0.5f}, {"Skill:Event_Start", "Skill:Event_Skill", "Skill:Event_Start"}},
      {"Skill",
       true,
       {2.2f},
       {"Skill:Event_Start", "Skill:Event_Skill", "Skill:Event_Start", "Skill:Event_Skill", "Skill:Event_Start"}},
      {"Skill", false, {0.4f, 0.1f, 3.0f}, {"Skill:Event_Start", "Skill:Event_Skill"}},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(std::string(c.animation) + (c.loop ? " looping" : " once") + ", " + std::to_string(c.deltas.size()) +
                 " steps");
    fired.clear();
    state.RestartAnimation(c.animation, c.loop);
    for (float d : c.deltas) Pose(d);
    EXPECT_EQ(fired, c.expected);
  }
}

TEST_F(AnimationStateTest, TimeScaleZeroFreezesPoseAndEvents) {
  state.SetAnimation("Attack", true);
  Pose(0.2f);
  const float y = Arm().y;
  state.SetTimeScale(0);
  for (int i = 0; i < 60; ++i) Pose(0.1f);
  EXPECT_EQ(Arm().y, y);
  EXPECT_TRUE(fired.empty());
  EXPECT_NEAR(state.Current()->trackTime(), 0.2f, 1e-6);
  // A new animation started while frozen shows its first frame and fires nothing yet.
  state.SetAnimation("Skill", true);
  Pose(0.1f);
  EXPECT_TRUE(fired.empty());
  state.SetTimeScale(1);
  Pose(0.1f);
  EXPECT_EQ(fired, (std::vector<std::string>{"Skill:Event_Start"}));
}

TEST_F(AnimationStateTest, UnknownNamesAreIgnoredAndEmptyNameClears) {
  eng::TrackEntry* idle = state.SetAnimation("Idle", true);
  Pose(0.5f);
  eng::LogCapture log;
  EXPECT_EQ(state.SetAnimation("Dance", false), idle);
  EXPECT_EQ(state.SetAnimation("Dance", false), idle);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "skeletons/Test.json: no animation 'Dance'"),
            1u);  // once, not every frame
  Pose(0.25f);
  EXPECT_EQ(state.Current(), idle);
  EXPECT_NEAR(idle->trackTime(), 0.75f, 1e-5);
  EXPECT_NEAR(Arm().rotation, 67.5f, 1e-3);

  EXPECT_EQ(state.SetAnimation("", true), nullptr);
  EXPECT_EQ(state.Current(), nullptr);
  Pose(0.1f);
  EXPECT_EQ(Arm().rotation, 0.0f);  // back to the setup pose
}

TEST_F(AnimationStateTest, LinearKeysInterpolateAndSteppedKeysHold) {
  state.SetAnimation("Idle", true);
  Pose(0.5f);
  EXPECT_NEAR(Arm().rotation, 45, 1e-4);  // rotate adds to the setup rotation
  state.SetAnimation("Attack", true);
  Pose(0.2f);
  EXPECT_NEAR(Arm().x, 1.5f, 1e-5);  // setup x 1 plus half of the first key span
  EXPECT_NEAR(Arm().y, 1.0f, 1e-5);
  Pose(0.4f);  // 0.6: the stepped key at 0.4 holds until 0.8
  EXPECT_NEAR(Arm().x, 2.0f, 1e-5);
  EXPECT_NEAR(Arm().y, 2.0f, 1e-5);
  state.SetAnimation("NoDuration", false);
  Pose(0.3f);
  EXPECT_NEAR(skeleton.FindBone("hand")->scaleX, 1.5f, 1e-5);  // scale multiplies the setup scale
  EXPECT_NEAR(skeleton.FindBone("hand")->scaleY, 2.0f, 1e-5);
}

TEST_F(AnimationStateTest, AttachmentKeysSwitchWhenPassedAndTheGamesChangesHoldBetween) {
  eng::Slot& weapon = *skeleton.FindSlot("weapon");
  state.SetAnimation("Swap", true);
  Pose(0.4f);
  EXPECT_EQ(weapon.attachmentName(), "weapon");
  Pose(0.2f);  // 0.6: past the empty key
  EXPECT_EQ(weapon.attachment(), nullptr);
  skeleton.SetAttachment("weapon", "weapon");
  Pose(0.3f);  // 0.9: no key passed
  EXPECT_EQ(weapon.attachmentName(), "weapon");
  Pose(0.7f);  // 1.6: the keys at 1.0 and 1.5 passed; the later one wins
  EXPECT_EQ(weapon.attachmentName(), "");
  Pose(0.5f);  // 2.1: the key at 2.0
  EXPECT_EQ(weapon.attachmentName(), "weapon");
}

TEST_F(AnimationStateTest, HandlersMaySetAnotherAnimationOrUnregisterWhileCalled) {
  // A handler that unregisters itself runs once.
  int selfRemoving = 0, id = 0;
  id = state.AddEventHandler([&](eng::TrackEntry&, const eng::Event&) {
    ++selfRemoving;
    state.RemoveEventHandler(id);
  });
  // A handler that moves the track on: the old entry's later events in this update do not fire,
  // and the entry it was given stays readable during the call.
  std::string seenName;
  state.AddEventHandler([&](eng::TrackEntry& entry, const eng::Event& e) {
    if (e.name() != "Event_Start") return;
    state.SetAnimation("Attack", false);
    seenName = entry.name();
  });
  EXPECT_EQ(state.eventHandlerCount(), 3u);
  state.SetAnimation("Skill", true);
  Pose(2.2f);  // would pass five Skill events
  EXPECT_EQ(selfRemoving, 1);
  EXPECT_EQ(state.eventHandlerCount(), 2u);
  EXPECT_EQ(seenName, "Skill");
  EXPECT_EQ(fired, (std::vector<std::string>{"Skill:Event_Start"}));
  EXPECT_EQ(state.Current()->name(), "Attack");
  EXPECT_EQ(state.Current()->trackTime(), 0.0f);
  Pose(0.5f);
  EXPECT_EQ(fired.back(), "Attack:Event_Attack");
}

}  // namespace
