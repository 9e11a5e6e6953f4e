// The skeletal animation component in a running world: template settings, frame time, time
// scales, set by name, event handlers and the drawn quads.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/test_skeleton.h"
#include "engine/core/engine.h"

namespace {

class SkeletonAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRoot_ = eng::Resources::Root();
    root_ = std::filesystem::temp_directory_path() / ("lh_anim_component_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "skeletons");
    std::ofstream(root_ / "skeletons/Test.json") << anim_test::kSkeleton;
    eng::Resources::SetRoot(root_);
  }
  void TearDown() override {
    eng::Resources::SetRoot(oldRoot_);
    std::filesystem::remove_all(root_);
  }
  // Built as a template builds it: the settings are in place before creation.
  eng::SkeletonAnimation& Make(const std::string& skin, const std::string& animation, bool loop) {
    world.BeginConstruction();
    eng::GameObject& go = world.CreateGameObject("Hero");
    auto& anim = go.AddComponent<eng::SkeletonAnimation>("skeletons/Test.json");
    anim.initialSkinName = skin;
    anim.initialAnimation = animation;
    anim.loop = loop;
    world.EndConstruction();
    return anim;
  }
  std::filesystem::path oldRoot_, root_;
  eng::World world;
};

TEST_F(SkeletonAnimationTest, TemplateSettingsApplyOnCreationAndFrameTimeDrivesTheTrack) {
  eng::SkeletonAnimation& anim = Make("太刀", "Idle", true);
  world.Step(0);  // creation and first tick
  EXPECT_EQ(anim.AnimationName(), "Idle");
  EXPECT_TRUE(anim.state().Current()->loop());
  EXPECT_EQ(anim.skeleton().skinName(), "太刀");
  EXPECT_EQ(anim.skeleton().FindSlot("weapon")->attachment()->image, "art/taidao.png");

  anim.timeScale = 0.5f;
  world.Step(0.4f);
  EXPECT_NEAR(anim.state().Current()->trackTime(), 0.2f, 1e-5);
  anim.Pose();  // bones are posed when drawn (or asked), not at every tick
  EXPECT_NEAR(anim.skeleton().FindBone("arm")->rotation, 18, 1e-3);
  world.SetTimeScale(0);  // the game's pause: frame ticks run with delta 0
  world.Step(0.4f);
  EXPECT_NEAR(anim.state().Current()->trackTime(), 0.2f, 1e-5);
}

TEST_F(SkeletonAnimationTest, AnimationNameUsesTheComponentsLoopFlagByNameAndByKeyAlike) {
  // The controllers start their animations by a name looked up once (AnimationKey); it must play
  // exactly as the name itself.
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "by key" : "by name");
    eng::SkeletonAnimation& anim = Make("", "", false);
    eng::AnimationKey attack("Attack"), dance("Dance"), none("");
    const auto play = [&](eng::AnimationKey& key) {
      if (byKey)
        anim.AnimationName(key);
      else
        anim.AnimationName(key.name);
    };
    world.Step(0);
    EXPECT_EQ(anim.AnimationName(), "");
    anim.loop = true;
    play(attack);
    world.Step(0.5f);
    play(attack);  // every frame, as the controllers do: no restart
    EXPECT_NEAR(anim.state().Current()->trackTime(), 0.5f, 1e-5);
    play(dance);  // unknown: ignored, the current animation goes on
    EXPECT_EQ(anim.AnimationName(), "Attack");
    anim.loop = false;
    play(attack);  // the flag changed: starts again, once
    EXPECT_EQ(anim.state().Current()->trackTime(), 0.0f);
    EXPECT_FALSE(anim.state().Current()->loop());
    play(none);
    EXPECT_EQ(anim.state().Current(), nullptr);
  }
  // A key played on a skeleton of other data is looked up there again.
  std::ofstream(root_ / "skeletons/Other.json")
      << R"({"bones": [{"name": "root"}], "animations": {"Wave": {"duration": 1}, "Attack": {"duration": 2}}})";
  eng::SkeletonAnimation& first = Make("", "", true);
  world.BeginConstruction();
  auto& other = world.CreateGameObject("Other").AddComponent<eng::SkeletonAnimation>("skeletons/Other.json");
  world.EndConstruction();
  world.Step(0);
  eng::AnimationKey attack("Attack");
  first.AnimationName(attack);
  other.AnimationName(attack);
  ASSERT_NE(other.state().Current(), nullptr);
  EXPECT_FLOAT_EQ(first.state().Current()->duration(), 0.8f);
  EXPECT_FLOAT_EQ(other.state().Current()->duration(), 2.0f);
}

TEST_F(SkeletonAnimationTest, EventsReachHandlersDuringTheFrameTick) {
  eng::SkeletonAnimation& anim = Make("", "Attack", true);
  std::vector<std::string> got;
  int id = anim.state().AddEventHandler([&](eng::TrackEntry&, const eng::Event& e) { got.push_back(e.name()); });
  for (int i = 0; i < 100; ++i) world.Step(1 / 60.0f);  // 1.67 s: two blows
  EXPECT_EQ(got.size(), 2u);
  anim.state().RemoveEventHandler(id);
  for (int i = 0; i < 100; ++i) world.Step(1 / 60.0f);
  EXPECT_EQ(got.size(), 2u);
}

TEST_F(SkeletonAnimationTest, QuadsAreInWorldSpaceAndReflectTheLatestAnimation) {
  eng::SkeletonAnimation& anim = Make("", "", false);
  anim.transform().SetPosition({3, 1, 0});
  world.Step(0);
  const auto& quads = anim.Quads();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_NEAR(quads[0].corners[0].x, 2, 1e-5);  // body 2 x 1 centred on the object
  EXPECT_NEAR(quads[0].corners[0].y, 0.5f, 1e-5);
  // Set after this frame's tick: drawing shows it already.
  anim.AnimationName("Swap");
  anim.skeleton().SetAttachment("weapon", "");
  EXPECT_EQ(anim.Quads().size(), 3u);  // the Swap key at 0 shows the weapon again
}

TEST_F(SkeletonAnimationTest, AMissingSkeletonFileShowsNothingAndTheGameGoesOn) {
  eng::LogCapture log;
  eng::GameObject& go = world.CreateGameObject("Ghost");
  auto& anim = go.AddComponent<eng::SkeletonAnimation>("skeletons/Missing.json");
  anim.initialAnimation = "Idle";
  world.Step(0.1f);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "skeletons/Missing.json"));
  EXPECT_EQ(anim.state().Current(), nullptr);
  anim.AnimationName("Idle");
  EXPECT_FALSE(anim.skeleton().SetAttachment("阔刀", "阔刀"));
  EXPECT_TRUE(anim.Quads().empty());
  world.Step(0.1f);
}

}  // namespace
