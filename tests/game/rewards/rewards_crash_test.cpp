// A player's process killed (SIGKILL) right after, or in the middle of, claims and purchases: on
// reopening, the writes of each claim (coins, "WEEK", "DAY") and of each purchase (coins, stamina)
// are there together or not at all.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/storage/key_value_store.h"
#include "game/rewards/rewards_fixture.h"

namespace {

class Crash : public test::RewardsTest {
 protected:
  /// Runs `body` in a child process that is killed right after it, or, when `killAfterMs` is
  /// given, by this process that many milliseconds after the child says it is ready (the body
  /// then runs until it is killed). True when the child died of SIGKILL.
  template <class Body>
  bool RunKilled(Body body, int killAfterMs = -1) {
    int ready[2];
    if (pipe(ready) != 0) return false;
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
      close(ready[0]);
      eng::Log::SetConsole(false);
      body([&] {
        char c = 1;
        (void)!write(ready[1], &c, 1);
      });
      if (killAfterMs < 0) kill(getpid(), SIGKILL);
      _exit(3);
    }
    close(ready[1]);
    char c = 0;
    const bool gotReady = read(ready[0], &c, 1) == 1;
    close(ready[0]);
    if (killAfterMs >= 0 && gotReady) {
      std::this_thread::sleep_for(std::chrono::microseconds(killAfterMs * 1000));
      kill(child, SIGKILL);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  /// One day's claim on a fresh screen, as a player makes it.
  void ClaimToday(bool isDouble) {
    if (eng::GameObject* old = world.Find("AdMore")) world.Destroy(old);
    Step();
    Open();
    Press(Cell(Get("WEEK")) + "/guang");
    Press(isDouble ? "签到/领取/双倍领取" : "签到/领取/单倍领取");
  }
};

TEST_F(Crash, AClaimKilledRightAfterIsWhollyThere) {
  ASSERT_TRUE(RunKilled([&](auto ready) {
    ready();
    ClaimToday(true);
  }));
  eng::KeyValueStore s(store.path);
  EXPECT_EQ(s.GetInt("Coin"), 10);
  EXPECT_EQ(s.GetInt("WEEK"), 1);
  EXPECT_EQ(s.GetInt("DAY"), 5);
}

TEST_F(Crash, APurchaseKilledRightAfterIsWhollyThere) {
  ASSERT_TRUE(RunKilled([&](auto ready) {
    ready();
    Seed(2);
    Set("Coin", 25);
    Open();
    Press("体力/面板/Board/金币体力");
  }));
  eng::KeyValueStore s(store.path);
  EXPECT_EQ(s.GetInt("Coin"), 15);
  EXPECT_EQ(s.GetInt("TiLi"), 3);
}

// Killed at random moments while it keeps buying: coins and stamina always add up.
TEST_F(Crash, PurchasesKilledAtAnyMomentNeverSplitCoinsFromStamina) {
  constexpr int kStart = 1000000;
  std::mt19937 pick(7);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    eng::PlayerPrefs::Reset();
    {
      eng::KeyValueStore s(store.path);
      s.DeleteAll();
    }
    const int killAfterMs = 5 + static_cast<int>(pick() % 60);
    ASSERT_TRUE(RunKilled(
        [&](auto ready) {
          Seed(0);
          Set("Coin", kStart);
          Open();
          ready();
          for (;;) Press("体力/面板/Board/金币体力");
        },
        killAfterMs));
    eng::KeyValueStore s(store.path);
    const int coins = s.GetInt("Coin"), tiLi = s.GetInt("TiLi");
    EXPECT_EQ(coins + 10 * tiLi, kStart) << coins << " coins, " << tiLi << " stamina";
  }
}

// Killed at random moments while it signs in day after day: the coins always match the claims
// counted in "WEEK", and "DAY" is the day of the last of them.
TEST_F(Crash, ClaimsKilledAtAnyMomentKeepCoinsWeekAndDayTogether) {
  const int rewards[7] = {5, 10, 15, 20, 25, 30, 35};
  std::mt19937 pick(11);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    eng::PlayerPrefs::Reset();
    {
      eng::KeyValueStore s(store.path);
      s.DeleteAll();
    }
    const int killAfterMs = 5 + static_cast<int>(pick() % 80);
    ASSERT_TRUE(RunKilled(
        [&](auto ready) {
          ready();
          for (;;) {
            eng::PlayerPrefs::DeleteAll();  // a new player each cycle of six days
            for (int day = 0; day < 6; ++day) {
              clock.Set(test::kJan5 + day * test::kDay);
              ClaimToday(false);
            }
          }
        },
        killAfterMs));
    eng::KeyValueStore s(store.path);
    const int week = s.GetInt("WEEK");
    ASSERT_GE(week, 0);
    ASSERT_LE(week, 6);
    int expected = 0;
    for (int i = 0; i < week; ++i) expected += rewards[i];
    EXPECT_EQ(s.GetInt("Coin"), expected) << "after " << week << " claims";
    EXPECT_EQ(s.GetInt("DAY"), week == 0 ? 0 : 5 + week - 1);
  }
}

}  // namespace
