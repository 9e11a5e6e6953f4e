// Host answers posted from other threads reach the main thread between frames, all of them, in
// the order they were posted.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/host/host_activity.h"
#include "support/recorder.h"

namespace {

TEST(HostAnswers, PostedFromAnotherThreadWhileFramesRunTheyArriveInOrderBetweenFrames) {
  eng::World world;
  struct Bridge : eng::Component {
    // Both fields are plain, without a lock. That holds only because the handler runs on the
    // thread that steps the world, which the last check confirms.
    std::vector<int> got;
    std::thread::id thread;
    void Awake() override {
      RegisterHostOperation("RVCallBack", [this](const std::string& v) {
        got.push_back(std::stoi(v));
        thread = std::this_thread::get_id();
      });
    }
  };
  Bridge& bridge = world.CreateGameObject("ADSS").AddComponent<Bridge>();
  constexpr int kAnswers = 2000;
  std::atomic<bool> done{false};
  std::thread host([&] {
    for (int i = 0; i < kAnswers; ++i) {
      eng::Host::Answer("ADSS", "RVCallBack", std::to_string(i));
      if (i % 64 == 0) std::this_thread::yield();
    }
    // Set after the last post, so once the loop reads true, every answer is either pending or
    // delivered.
    done = true;
  });
  int frames = 0;
  // Reads done before Pending; the other way round, answers posted between the two reads could be
  // missed. The frame cap turns a stuck queue into a failed check instead of a hang.
  while ((!done || eng::HostMessages::Pending() > 0) && frames < 100000) {
    world.Step(test::kDt);
    ++frames;
  }
  host.join();
  world.Step(test::kDt);
  ASSERT_EQ(bridge.got.size(), static_cast<std::size_t>(kAnswers));
  for (int i = 0; i < kAnswers; ++i) ASSERT_EQ(bridge.got[i], i);
  EXPECT_EQ(bridge.thread, std::this_thread::get_id());
}

}  // namespace
