// Delayed calls, repeating calls and coroutines in scaled time.
#include <gtest/gtest.h>

#include "support/recorder.h"

namespace {

// Runs delayed calls, repeating calls and coroutines on a World stepped by hand, so game time is
// the number of steps times dt. This component's coroutine passes through a wait in seconds, a
// wait for a frame and a wait for a condition, and logs an event after each; the length of the log
// tells how far it got. The work belongs to the component and ends when its object is deactivated
// or destroyed.
struct Timed : eng::Component {
  std::vector<std::string> events;
  eng::Coroutine Sequence() {
    events.push_back("begin");
    co_await eng::WaitForSeconds{1.0f};
    events.push_back("after 1s");
    co_await eng::NextFrame{};
    events.push_back("next frame");
    co_await eng::WaitUntil{[this] { return go; }};
    events.push_back("condition");
  }
  bool go = false;
};

// Steps `n` frames of `dt`.
void Steps(eng::World& w, int n, float dt = 0.1f) {
  for (int i = 0; i < n; ++i) w.Step(dt);
}

TEST(Scheduler, CoroutineWaitsScaledSecondsFramesAndConditions) {
  eng::World world;
  auto& t = world.CreateGameObject("t").AddComponent<Timed>();
  t.StartCoroutine(t.Sequence());
  EXPECT_EQ(t.events, std::vector<std::string>{"begin"});  // runs up to its first wait at once
  // Nine steps of 0.1 make 0.9 s, just short of the wait.
  Steps(world, 9);
  EXPECT_EQ(t.events.size(), 1u);
  Steps(world, 1);  // 1.0 s of game time reached
  EXPECT_EQ(t.events.back(), "after 1s");
  Steps(world, 1);
  EXPECT_EQ(t.events.back(), "next frame");
  // The condition is still false, so these frames leave the log at three events.
  Steps(world, 3);
  EXPECT_EQ(t.events.size(), 3u);
  t.go = true;
  Steps(world, 1);
  EXPECT_EQ(t.events.back(), "condition");
  EXPECT_EQ(world.scheduler().PendingCount(), 0u);
}

TEST(Scheduler, TimeScaleZeroFreezesTimedWorkButNotFrameWaits) {
  eng::World world;
  auto& t = world.CreateGameObject("t").AddComponent<Timed>();
  int calls = 0;
  t.Invoke([&] { ++calls; }, 0.5f);
  t.StartCoroutine(t.Sequence());
  world.SetTimeScale(0);
  Steps(world, 100);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(t.events.size(), 1u);
  world.SetTimeScale(1);
  // The 100 frozen frames added no time: the call comes at 0.5 s and the coroutine goes on at 1.0
  // s, both counted from the change of scale.
  Steps(world, 5);
  EXPECT_EQ(calls, 1);
  Steps(world, 5);
  EXPECT_EQ(t.events.back(), "after 1s");
}

TEST(Scheduler, RepeatingCallsKeepTheirRate) {
  eng::World world;
  auto& t = world.CreateGameObject("t").AddComponent<Timed>();
  std::vector<double> at;
  t.InvokeRepeating([&] { at.push_back(eng::Time::time()); }, 1.0f, 0.5f);
  Steps(world, 25);          // 2.5 s
  ASSERT_EQ(at.size(), 4u);  // 1.0, 1.5, 2.0, 2.5
  EXPECT_NEAR(at[0], 1.0, 1e-6);
  EXPECT_NEAR(at[3], 2.5, 1e-6);
  t.CancelInvoke();
  // One more second would have held two further calls.
  Steps(world, 10);
  EXPECT_EQ(at.size(), 4u);
}

TEST(Scheduler, TimedWorkStopsWhenItsObjectIsDeactivatedOrDestroyed) {
  eng::World world;
  auto& a = world.CreateGameObject("a").AddComponent<Timed>();
  auto& b = world.CreateGameObject("b").AddComponent<Timed>();
  int calls = 0;
  a.Invoke([&] { ++calls; }, 0.2f);
  a.StartCoroutine(a.Sequence());
  b.InvokeRepeating([&] { ++calls; }, 0.2f, 0.2f);
  // The two ways to stop are tried side by side: a is deactivated, b is destroyed. The 2 s that
  // follow would be enough for all of their work to fire.
  a.gameObject().SetActive(false);
  world.Destroy(&b.gameObject());
  Steps(world, 20);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(a.events.size(), 1u);
  a.gameObject().SetActive(true);  // reactivation does not resume stopped work
  Steps(world, 20);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(a.events.size(), 1u);
}

TEST(Scheduler, ACoroutineMayDeactivateItsOwnObject) {
  eng::World world;
  struct SelfHide : eng::Component {
    int after = 0;
    eng::Coroutine Run() {
      co_await eng::WaitForSeconds{0.1f};
      // This stops the coroutine while it is running, so it has to stay alive until its next
      // co_await; from there it is not resumed.
      gameObject().SetActive(false);
      ++after;  // the rest of this step still runs
      co_await eng::NextFrame{};
      ++after;  // never reached
    }
  };
  auto& s = world.CreateGameObject("s").AddComponent<SelfHide>();
  s.StartCoroutine(s.Run());
  Steps(world, 10);
  EXPECT_EQ(s.after, 1);
  EXPECT_EQ(world.scheduler().PendingCount(), 0u);
}

TEST(Scheduler, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
  eng::World world;
  eng::LogCapture log;
  auto& t = world.CreateGameObject("t").AddComponent<Timed>();
  t.gameObject().SetActive(false);
  // The id 0 means that nothing was started. The empty log also shows that calling Sequence()
  // alone does not run its body.
  EXPECT_EQ(t.StartCoroutine(t.Sequence()), 0u);
  EXPECT_TRUE(t.events.empty());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "inactive object t"));
}

TEST(Scheduler, StopCoroutineById) {
  eng::World world;
  auto& t = world.CreateGameObject("t").AddComponent<Timed>();
  unsigned id = t.StartCoroutine(t.Sequence());
  t.StopCoroutine(id);
  Steps(world, 20);
  // "begin" was logged by StartCoroutine before the stop, and nothing may follow it.
  EXPECT_EQ(t.events.size(), 1u);
}

}  // namespace
