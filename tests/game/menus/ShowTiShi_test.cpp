// The hint timer: a hint at the first tick past 60.0 s of game time (not at exactly 60.0 s), the
// overshoot dropped, and no counting while the battle is paused or over.
#include "game/menus/ShowTiShi.h"

#include <gtest/gtest.h>

#include "game/menus/panel_fixture.h"

namespace {

constexpr float kHalf = 0.5f;  // exact in binary: 120 frames make exactly 60.0 s

struct HintWorld : test::PanelWorld {
  lh::ShowTiShi& timer = world.CreateGameObject("Timer").AddComponent<lh::ShowTiShi>();
  HintWorld() {
    timer.TiShiKuang.Reset(Object("hint"));
    timer.gameOver.Reset(&ui());
  }
};

TEST(ShowTiShi, HintAtTheFirstTickPastSixtySecondsOfGameTime) {
  HintWorld h;
  h.Step(120, kHalf);
  EXPECT_FLOAT_EQ(h.timer.DingShi, 60.0f);
  EXPECT_FALSE(h.Shown("hint"));
  EXPECT_EQ(h.world.timeScale(), 1);

  h.Step(1, kHalf);
  EXPECT_TRUE(h.Shown("hint"));
  EXPECT_TRUE(h.Shown("settings"));  // paused through the panel controller
  EXPECT_EQ(h.world.timeScale(), 0);
  EXPECT_FALSE(h.music().isPlaying());
  EXPECT_EQ(h.timer.DingShi, 0);  // the overshoot of 0.5 s is dropped

  // Paused: the count stands still.
  h.Step(200, kHalf);
  EXPECT_EQ(h.timer.DingShi, 0);
  h.Object("hint")->SetActive(false);
  h.ui().GameX();
  h.Step(30, kHalf);
  EXPECT_FLOAT_EQ(h.timer.DingShi, 15.0f);
  h.ui().GameP();
  h.Step(10, kHalf);
  h.ui().GameX();
  h.Step(10, kHalf);
  EXPECT_FLOAT_EQ(h.timer.DingShi, 20.0f);  // on from where it stopped
}

TEST(ShowTiShi, TheGameOverFreezeAddsNothing) {
  HintWorld h;
  h.Step(100, kHalf);
  h.ui().GameOver();
  h.Step(300, kHalf);
  EXPECT_FLOAT_EQ(h.timer.DingShi, 50.0f);
  EXPECT_FALSE(h.Shown("hint"));
}

}  // namespace
