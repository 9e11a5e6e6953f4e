// The battle's fast-forward button: clicks go 1×, 2×, 3× and back, the pause still stops
// everything, leaving the battle goes back to 1×; and a battle played at 2× reaches the very state
// of the same battle at 1× at the same game time (whole frames, never a larger step).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/BattleStateHash.h"
#include "game/battle/UI_SpeedButton.h"
#include "game/enemies/Controller_Enemy.h"
#include "game/prefabs/Prefabs.h"
#include "game/scenes/Scenes.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class FastForwardTest : public ::testing::Test {
 protected:
  FastForwardTest() {
    lh::RegisterGamePrefabs();
    lh::RegisterGameScenes();
    eng::Random::Seed(21);
    eng::Random::ClearQueues();
  }
};

/// The middle of a UI object on screen.
eng::Vec2 ScreenOf(eng::World& world, const char* name) {
  eng::Camera* ui = world.Find("Canvas_BUTTON")->GetComponent<eng::Canvas>()->worldCamera();
  eng::Vec3 corners[4];
  world.Find(name)->GetComponent<eng::RectTransform>()->GetWorldCorners(corners);
  return eng::RectTransformUtility::WorldToScreenPoint(ui, (corners[0] + corners[2]) * 0.5f);
}

void Click(eng::World& world, eng::Vec2 at) {
  auto& input = world.Service<eng::InputService>();
  input.Press(at);
  world.Step(kDt);
  input.Release(at);
  world.Step(kDt);
}

TEST_F(FastForwardTest, ClicksGoThroughTheSpeedsAndThePauseStillStopsEverything) {
  eng::World world;
  world.LoadSceneNow(lh::kFirstBattleSceneIndex);
  world.Step(kDt);
  world.Step(kDt);
  auto* button = world.Find("SpeedButton")->GetComponent<lh::UI_SpeedButton>();
  const eng::Vec2 at = ScreenOf(world, "SpeedButton");
  EXPECT_EQ(world.stepsPerFrame(), 1);
  for (int expected : {2, 3, 1, 2, 3}) {
    Click(world, at);
    EXPECT_EQ(button->speed(), expected);
    EXPECT_EQ(world.stepsPerFrame(), expected);
    EXPECT_EQ(button->label->text(), std::to_string(expected) + "×");
  }
  // At 3× a drawn frame runs three frames of the same delta.
  const auto before = world.frameCount();
  const double time = world.time();
  world.Step(kDt);
  EXPECT_EQ(world.frameCount(), before + 3);
  EXPECT_NEAR(world.time() - time, 3 * kDt, 1e-6);

  // Paused, nothing moves, however fast.
  for (int i = 0; i < 60 * 30; ++i) world.Step(kDt);  // the first enemies are in
  std::vector<float> xs;
  for (lh::Controller_Enemy* e : world.FindObjectsOfType<lh::Controller_Enemy>())
    xs.push_back(e->transform().position().x);
  ASSERT_FALSE(xs.empty());
  Click(world, ScreenOf(world, "PauseButton"));
  ASSERT_EQ(world.timeScale(), 0);
  const double paused = world.time();
  for (int i = 0; i < 120; ++i) world.Step(kDt);
  EXPECT_EQ(world.time(), paused);
  std::vector<float> still;
  for (lh::Controller_Enemy* e : world.FindObjectsOfType<lh::Controller_Enemy>())
    still.push_back(e->transform().position().x);
  EXPECT_EQ(still, xs);

  // The menu's battle is at 1× again.
  world.LoadSceneNow(lh::kTitleSceneIndex);
  EXPECT_EQ(world.stepsPerFrame(), 1);
}

/// The first battle with seed 21, `events` fed in at their frames, until `frame`; with `tapAt`,
/// the speed button is tapped at that frame (and released at the next). Returns the state hash.
std::uint64_t Battle(const std::vector<eng::AppliedPointerEvent>& events, unsigned long long frame,
                     unsigned long long tapAt, int* speedSeen) {
  eng::Random::Seed(21);
  eng::Random::ClearQueues();
  eng::World world;
  eng::Vec2 button{};
  world.Service<eng::InputService>().SetEventSource([&](unsigned long long f, eng::InputService& in) {
    for (const eng::AppliedPointerEvent& e : events)
      if (e.frame == f) in.PushPointer(e.screen, e.action, e.button);
    if (tapAt && f == tapAt) in.Press(button);
    if (tapAt && f == tapAt + 1) in.Release(button);
  });
  world.LoadSceneNow(lh::kFirstBattleSceneIndex);
  button = ScreenOf(world, "SpeedButton");
  int most = 1;
  while (world.frameCount() < frame) {
    world.Step(kDt);
    most = std::max(most, world.stepsPerFrame());
  }
  if (speedSeen) *speedSeen = most;
  EXPECT_EQ(world.frameCount(), frame);
  return lh::BattleStateHash(world);
}

TEST_F(FastForwardTest, ABattleAtTwiceTheSpeedReachesTheSameStateAtTheSameGameTime) {
  // The inputs: what the plain bot did in two minutes of this battle.
  std::vector<eng::AppliedPointerEvent> events;
  {
    eng::Random::Seed(21);
    eng::World world;
    auto bot = lh::AutoplayBot::Make("plain", 21);
    bot->Attach(world);
    world.Service<eng::InputService>().SetAppliedEventObserver(
        [&](const eng::AppliedPointerEvent& e) { events.push_back(e); });
    world.LoadSceneNow(lh::kFirstBattleSceneIndex);
    for (int i = 0; i < 120 * 60; ++i) world.Step(kDt);
    bot->Detach();
  }
  ASSERT_GE(events.size(), 10u);
  // The tap on the speed button goes where the bot does nothing.
  unsigned long long tap = 10;
  auto busy = [&](unsigned long long f) {
    for (const auto& e : events)
      if (e.frame == f || e.frame == f + 1) return true;
    return false;
  };
  while (busy(tap)) ++tap;
  // After the release (frame tap + 1) the battle runs two frames per Step: it passes every
  // frame of the parity of tap + 1.
  const unsigned long long end = 120 * 60 + ((120 * 60 - (tap + 1)) % 2);
  int fastest = 0;
  const std::uint64_t twice = Battle(events, end, tap, &fastest);
  EXPECT_EQ(fastest, 2);
  const std::uint64_t once = Battle(events, end, 0, nullptr);
  EXPECT_EQ(twice, once) << "the battle at 2x went elsewhere than at 1x";
}

}  // namespace
