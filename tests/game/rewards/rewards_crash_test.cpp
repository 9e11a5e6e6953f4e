// A player's process killed (SIGKILL) right after, or in the middle of, claims and purchases: on
// reopening, the writes of each claim (coins, "WEEK", "DAY") and of each purchase (coins, stamina)
// are there together or not at all.
#include <random>

#include "engine/storage/key_value_store.h"
#include "game/rewards/rewards_fixture.h"
#include "support/killed_child.h"

namespace {

using Crash = test::RewardsTest;

TEST_F(Crash, AClaimKilledRightAfterIsWhollyThere) {
  ASSERT_TRUE(test::RunKilled([&](test::ChildPipe& child) {
                child.Ready();
                ClaimToday(true);
              }).killed);
  eng::KeyValueStore s(store.path);
  EXPECT_EQ(s.GetInt("Coin"), 10);
  EXPECT_EQ(s.GetInt("WEEK"), 1);
  EXPECT_EQ(s.GetInt("DAY"), 5);
}

TEST_F(Crash, APurchaseKilledRightAfterIsWhollyThere) {
  ASSERT_TRUE(test::RunKilled([&](test::ChildPipe& child) {
                child.Ready();
                Seed(2);
    Set("Coin", 25);
    Open();
    Press("体力/面板/Board/金币体力");
  }).killed);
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
    ASSERT_TRUE(test::RunKilled(
        [&](test::ChildPipe& child) {
          Seed(0);
          Set("Coin", kStart);
          Open();
          child.Ready();
          for (;;) Press("体力/面板/Board/金币体力");
        },
        killAfterMs * 1000)
                    .killed);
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
    ASSERT_TRUE(test::RunKilled(
        [&](test::ChildPipe& child) {
          child.Ready();
          for (;;) {
            eng::PlayerPrefs::DeleteAll();  // a new player each cycle of six days
            for (int day = 0; day < 6; ++day) {
              clock.Set(test::kJan5 + day * test::kDay);
              ClaimToday(false);
            }
          }
        },
        killAfterMs * 1000)
                    .killed);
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
