// The raffle wheel: the draw and its segment, the spin that lasts at least eight seconds and stops
// in the drawn segment, the claim popup two seconds later, the claims.
#include <cmath>
#include <string>

#include "game/rewards/rewards_fixture.h"

namespace {

using eng::LogLevel;

class Raffle : public test::RewardsTest {
 protected:
  lh::AdMore& OpenRaffle() {
    Seed(10);
    lh::AdMore& screen = Open();
    At("抽奖")->SetActive(true);
    return screen;
  }
  eng::Transform& Wheel() { return At("抽奖/主抽奖/wheelVideo")->transform(); }
  float WheelZ() {
    float z = std::fmod(Wheel().rotation().EulerZ(), 360.0f);
    return z < 0 ? z + 360.0f : z;
  }
  /// Spins with the drawn number `n` and steps until the wheel stops; the spin's length in seconds.
  float SpinWith(int n) {
    eng::Random::QueueInts({n});
    Press("抽奖/主抽奖/领取");
    float seconds = 0;
    for (int frame = 0; frame < 60 * 60 && spinning(); ++frame) {
      Step();
      seconds += kFrame;
    }
    return seconds;
  }
  bool spinning() { return world.Find("AdMore")->GetComponent<lh::AdMore>()->spinning(); }
};

TEST_F(Raffle, TheDrawnNumberPicksTheSegment) {
  struct Case {
    int n, segment;
  };
  const Case cases[] = {{100, 1}, {96, 1}, {95, 0}, {86, 0}, {85, 6}, {76, 6}, {75, 5}, {66, 5},
                        {65, 2},  {56, 2}, {55, 7}, {11, 7}, {10, 4}, {4, 4},  {3, 3},  {0, 3}};
  for (const Case& c : cases) EXPECT_EQ(lh::AdMore::SegmentOf(c.n), c.segment) << c.n;
  // Every number 0..100 wins some segment, in the stated shares.
  int count[8] = {};
  for (int n = 0; n <= 100; ++n) ++count[lh::AdMore::SegmentOf(n)];
  const int shares[8] = {10, 5, 10, 4, 7, 10, 10, 45};
  for (int r = 0; r < 8; ++r) EXPECT_EQ(count[r], shares[r]) << r;
}

TEST_F(Raffle, ASpinShowsThePrizeAtOnceAndLogsTheDraw) {
  lh::AdMore& screen = OpenRaffle();
  eng::Random::QueueInts({100});
  Press("抽奖/主抽奖/领取");
  EXPECT_TRUE(screen.raffleMoving());
  EXPECT_EQ(screen.raffleSegment(), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "随机到 100"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "40抽奖金币，目标值45"));
  EXPECT_EQ(LabelAt("抽奖/领取/Text金币"), "40金币");
}

TEST_F(Raffle, TheWheelTurnsAtLeastEightSecondsAndStopsInTheDrawnSegment) {
  lh::AdMore& screen = OpenRaffle();
  // One draw per segment, one after another: each spin starts where the last one stopped.
  const int draws[] = {90, 100, 60, 0, 5, 70, 80, 30, 88};
  for (int n : draws) {
    const int r = lh::AdMore::SegmentOf(n);
    SCOPED_TRACE("segment " + std::to_string(r));
    const float seconds = SpinWith(n);
    ASSERT_FALSE(spinning());
    EXPECT_GT(seconds, 8.0f);
    EXPECT_LT(seconds, 8.0f + 5.0f);  // past 8 s the wheel creeps round to its segment
    const float z = WheelZ();
    if (r == 0) {
      EXPECT_GE(z, 0.0f);
      EXPECT_LE(z, 22.5f);
    } else {
      EXPECT_LE(std::fabs(z - 45.0f * static_cast<float>(r)), 22.5f) << z;
    }
    EXPECT_FALSE(screen.raffleMoving());
    // The claim popup opens two seconds after the stop, not before.
    StepSeconds(1.95);
    EXPECT_FALSE(Active("抽奖/领取"));
    StepSeconds(0.1);
    EXPECT_TRUE(Active("抽奖/领取"));
    Press("抽奖/领取/单倍领取");
  }
}

TEST_F(Raffle, NoStopBeforeEightSecondsEvenOverTheTarget) {
  OpenRaffle();
  eng::Random::QueueInts({20});  // segment 7, 315°
  Press("抽奖/主抽奖/领取");
  int framesInTarget = 0;
  for (float t = 0; t < 8.0f - kFrame; t += kFrame) {
    Step();
    ASSERT_TRUE(spinning()) << "stopped at " << t << " s";
    framesInTarget += std::fabs(WheelZ() - 315.0f) <= 22.5f;
  }
  EXPECT_GT(framesInTarget, 0);  // it did point into the segment on its way
}

TEST_F(Raffle, SegmentZeroStopsOnlyBetweenZeroAndTwentyTwoAndAHalfDegrees) {
  OpenRaffle();
  // Whatever the wheel's position when the spin starts, it comes to rest at 0..22.5°, never at
  // 337.5..360° although those are as close to the segment's centre.
  bool passedTheLowSide = false;
  for (float start : {0.0f, 100.0f, 200.0f, 300.0f, 340.0f, 359.0f}) {
    SCOPED_TRACE(start);
    Wheel().SetLocalEulerZ(start);
    eng::Random::QueueInts({90});
    Press("抽奖/主抽奖/领取");
    for (int frame = 0; frame < 60 * 60 && spinning(); ++frame) {
      Step();
      if (spinning()) passedTheLowSide |= WheelZ() > 337.5f && frame > 8 * 60;
    }
    ASSERT_FALSE(spinning());
    EXPECT_GE(WheelZ(), 0.0f);
    EXPECT_LE(WheelZ(), 22.5f);
  }
  EXPECT_TRUE(passedTheLowSide);  // some spin went through 337.5..360° after its eight seconds
}

TEST_F(Raffle, ASecondPressWhileSpinningIsIgnoredButAfterCloseStartsANewDraw) {
  lh::AdMore& screen = OpenRaffle();
  eng::Random::QueueInts({100, 0});
  Press("抽奖/主抽奖/领取");
  StepSeconds(1);
  Press("抽奖/主抽奖/领取");
  EXPECT_EQ(screen.raffleSegment(), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "随机到 "), 1u);

  Press("抽奖/主抽奖/关闭");
  EXPECT_FALSE(Active("抽奖"));  // the panel closes; the wheel turns on
  EXPECT_FALSE(screen.raffleMoving());
  EXPECT_TRUE(spinning());
  At("抽奖")->SetActive(true);
  Press("抽奖/主抽奖/领取");
  EXPECT_EQ(screen.raffleSegment(), 3);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "随机到 0"));
  EXPECT_EQ(LabelAt("抽奖/领取/Text金币"), "5金币");
  // The new spin starts its own eight seconds from the press.
  StepSeconds(7.9);
  EXPECT_TRUE(spinning());
}

TEST_F(Raffle, AClosedPanelStillGetsItsClaimPopup) {
  OpenRaffle();
  eng::Random::QueueInts({50});
  Press("抽奖/主抽奖/领取");
  Press("抽奖/主抽奖/关闭");
  for (int frame = 0; frame < 60 * 60 && spinning(); ++frame) Step();
  StepSeconds(2.1);
  EXPECT_TRUE(Active("抽奖/领取"));
}

TEST_F(Raffle, ClaimsPayTheLastDraw) {
  lh::AdMore& screen = OpenRaffle();
  Press("抽奖/领取/双倍领取");  // before any spin: nothing to pay
  EXPECT_EQ(Get("Coin"), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "before any spin"));

  SpinWith(100);
  StepSeconds(2.1);
  Press("抽奖/领取/双倍领取");
  EXPECT_EQ(Get("Coin"), 80);
  EXPECT_EQ(CoinLabel(), "80");
  EXPECT_FALSE(Active("抽奖/领取"));
  EXPECT_TRUE(Active("抽奖/领取成功"));
  EXPECT_EQ(adverts.shown, (std::vector<std::string>{"双倍领取"}));

  SpinWith(3);
  StepSeconds(2.1);
  Press("抽奖/领取/单倍领取");
  EXPECT_EQ(Get("Coin"), 85);
  EXPECT_EQ(screen.raffleSegment(), 3);
}

TEST_F(Raffle, TheSpeedCurveStaysAboveZeroPastTheEnd) {
  lh::AdMore& screen = OpenRaffle();
  for (float x = 0; x <= 4.0f; x += 0.01f) EXPECT_GT(screen.curve.Evaluate(x), 0.0f) << x;
}

TEST_F(Raffle, ThePrizesOnTheWheelSitOverTheirSegments) {
  lh::AdMore& screen = OpenRaffle();
  for (int r = 0; r < 8; ++r) {
    SCOPED_TRACE(r);
    // Turned to r × 45°, the wheel shows segment r's prize under the pointer, straight up.
    Wheel().SetLocalEulerZ(45.0f * static_cast<float>(r));
    eng::GameObject* prize = At("抽奖/主抽奖/wheelVideo/Prize" + std::to_string(r));
    ASSERT_NE(prize, nullptr);
    const eng::Vec3 offset = prize->transform().position() - Wheel().position();
    EXPECT_NEAR(offset.x, 0.0f, 1.0f);
    EXPECT_GT(offset.y, 0.0f);
    EXPECT_EQ(prize->GetComponent<eng::Text>()->text(), std::to_string(screen.RafflePrizes()[r]));
  }
}

}  // namespace
