#pragma once
// A world with a fake device clock, a captured log and the ad-gating settings put back afterwards.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/adgating/AreaAdMgr.h"

namespace test {

class AdGatingTest : public ::testing::Test {
 protected:
  AdGatingTest() {
    eng::DeviceClock::Install(&clock);
    lh::AreaAdMgr::addressServiceUrl.clear();
    lh::AreaAdMgr::addressHttpOptions = {};
  }
  ~AdGatingTest() override {
    eng::DeviceClock::Install(nullptr);
    lh::AreaAdMgr::holidayMsg = savedCalendar_;
    lh::AreaAdMgr::addressServiceUrl.clear();
    lh::AreaAdMgr::addressHttpOptions = {};
  }

  /// Puts the device clock at an instant written with its zone, "2024-03-08T07:00:00+08:00"; the
  /// zone becomes the device's.
  void SetClock(const std::string& iso) {
    auto at = eng::ParseIsoInstant(iso);
    ASSERT_TRUE(at) << iso;
    clock.Set(at->unixSeconds);
    clock.SetOffset(at->utcOffsetSeconds);
  }

  /// A fresh component on its own object (not through Ins, so each test has its own instance).
  lh::AreaAdMgr& NewManager() { return world.CreateGameObject("AreaAdMgr").AddComponent<lh::AreaAdMgr>(); }

  eng::FakeClock clock;
  eng::LogCapture log;
  eng::World world;

 private:
  std::string savedCalendar_ = lh::AreaAdMgr::holidayMsg;
};

}  // namespace test
