// The window loop's pace: without vsync the loop waits out the rest of each 1/60 s; a vsync that
// lets frames through too fast is not believed; unpaced runs free.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/render/frame_pacer.h"

namespace {

using namespace std::chrono_literals;
using eng::FramePacer;

/// Runs frames each taking `work` (then the wait asked for), on a clock of its own; the waits
/// asked for, in milliseconds.
std::vector<double> Waits(FramePacer& pacer, std::initializer_list<std::chrono::microseconds> works) {
  static FramePacer::Clock::time_point t{};
  std::vector<double> waits;
  for (auto work : works) {
    t += work;
    const auto wait = pacer.FrameDone(t);
    waits.push_back(std::chrono::duration<double, std::milli>(wait).count());
    t += wait;
  }
  return waits;
}

TEST(FramePacer, PacedFramesWaitOutTheRestOfTheirSixtiethOfASecond) {
  FramePacer pacer(FramePacer::Mode::Paced);
  const auto w = Waits(pacer, {5ms, 5ms, 5ms, 12ms, 30ms, 5ms, 0ms});
  EXPECT_NEAR(w[0], 16.667, 0.01);  // the first frame: a whole period from its end
  EXPECT_NEAR(w[1], 16.667 - 5, 0.01);
  EXPECT_NEAR(w[2], 16.667 - 5, 0.01);
  EXPECT_NEAR(w[3], 16.667 - 12, 0.01);
  EXPECT_EQ(w[4], 0);  // a late frame: no wait, and no rush after it
  EXPECT_NEAR(w[5], 16.667 - 5, 0.01);
  EXPECT_NEAR(w[6], 16.667, 0.01);  // a frame of no work: the loop is idle all the time
}

TEST(FramePacer, UnpacedNeverWaits) {
  FramePacer pacer(FramePacer::Mode::Unpaced);
  for (double w : Waits(pacer, {1ms, 1ms, 1ms})) EXPECT_EQ(w, 0);
}

TEST(FramePacer, AVsyncThatDoesNotWaitIsPacedAfterHalfASecond) {
  FramePacer honest(FramePacer::Mode::TrustVsync);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Waits(honest, {16667us})[0], 0);
  EXPECT_EQ(honest.mode(), FramePacer::Mode::TrustVsync);

  FramePacer claims(FramePacer::Mode::TrustVsync);
  int switched = 0;
  double lastWait = -1;
  for (int i = 0; i < 60; ++i) {
    lastWait = Waits(claims, {2ms})[0];
    switched += claims.vsyncFoundMissing() ? 1 : 0;
  }
  EXPECT_EQ(claims.mode(), FramePacer::Mode::Paced);
  EXPECT_EQ(switched, 1);  // told once
  EXPECT_NEAR(lastWait, 16.667 - 2, 0.01);
}

}  // namespace
