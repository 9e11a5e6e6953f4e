// The seven-day sign-in: which cell is offered on which day, what a claim pays and stores, and
// what a clock that jumps does to it.
#include <string>

#include "game/rewards/rewards_fixture.h"

namespace {

using eng::LogLevel;

class SignIn : public test::RewardsTest {
 protected:
  /// Opens a fresh screen on the day `clock` shows.
  lh::AdMore& Reopen() {
    if (eng::GameObject* old = world.Find("AdMore")) world.Destroy(old);
    Step();
    log.Clear();
    return Open();
  }
  /// Taps today's highlight, then the claim.
  void Claim(int cell, bool isDouble) {
    ASSERT_TRUE(Active(Cell(cell) + "/guang")) << "cell " << cell << " is not offered";
    Press(Cell(cell) + "/guang");
    EXPECT_TRUE(Active("签到/领取"));
    Press(isDouble ? "签到/领取/双倍领取" : "签到/领取/单倍领取");
  }
  /// The cells showing their claimed mark, as a string of 0 and 1.
  std::string Marks() {
    std::string out;
    for (int i = 0; i < 7; ++i) out += Active(Cell(i) + "/ylq") ? '1' : '0';
    return out;
  }
  int Highlighted() {
    int found = -1;
    for (int i = 0; i < 7; ++i)
      if (Active(Cell(i) + "/guang")) found = found < 0 ? i : 99;
    return found;
  }
};

TEST_F(SignIn, TheFirstClaimEverPaysTheFirstCell) {
  Seed(10);
  Open();
  EXPECT_TRUE(Active("签到"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "isNewDay"));
  EXPECT_EQ(Highlighted(), 0);
  EXPECT_EQ(Marks(), "0000000");

  Press(Cell(0) + "/guang");
  EXPECT_TRUE(Active("签到/领取"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "一次"));
  Press("签到/领取/单倍领取");
  EXPECT_EQ(Get("Coin"), 5);
  EXPECT_EQ(Get("WEEK"), 1);
  EXPECT_EQ(Get("DAY"), 5);
  EXPECT_EQ(Marks(), "1000000");
  EXPECT_EQ(Highlighted(), -1);
  EXPECT_FALSE(Active("签到/领取"));
  EXPECT_TRUE(Active("签到/签到成功"));
  EXPECT_EQ(CoinLabel(), "5");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "签到成功，奖励处理"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "之前累计签到的天数 1"));
  EXPECT_TRUE(adverts.shown.empty());  // a single claim is no advert

  // A second press of a claim button (the popup is gone, but say it came back) pays nothing more.
  Press("签到/领取/双倍领取");
  EXPECT_EQ(Get("Coin"), 5);
  EXPECT_EQ(Get("WEEK"), 1);

  // Reopening the same day: claimed cells marked, nothing offered.
  Reopen();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "oldDay"));
  EXPECT_EQ(Marks(), "1000000");
  EXPECT_EQ(Highlighted(), -1);
  EXPECT_FALSE(Active("签到"));  // the panel opens by itself once per process
}

TEST_F(SignIn, SevenClaimsPayFiveToThirtyFiveDoubledOnTheDoubleClaimThenTheCycleRestarts) {
  Seed(10);
  const int single[7] = {5, 10, 15, 20, 25, 30, 35};
  int coins = 0;
  for (int day = 0; day < 7; ++day) {
    SCOPED_TRACE(day);
    Reopen();
    EXPECT_EQ(Highlighted(), day);
    const bool isDouble = day % 2 == 1 || day == 6;
    Claim(day, isDouble);
    coins += single[day] * (isDouble ? 2 : 1);
    EXPECT_EQ(Get("Coin"), coins);
    EXPECT_EQ(Get("WEEK"), day + 1);
    clock.Advance(test::kDay);
  }
  EXPECT_EQ(coins, 5 + 20 + 15 + 40 + 25 + 60 + 70);
  EXPECT_EQ(adverts.shown, (std::vector<std::string>{"双倍领取", "双倍领取", "双倍领取", "双倍领取"}));
  // The next new day starts again at the first cell.
  Reopen();
  EXPECT_EQ(Get("WEEK"), 0);
  EXPECT_EQ(Highlighted(), 0);
  EXPECT_EQ(Marks(), "0000000");
  Claim(0, true);
  EXPECT_EQ(Get("Coin"), coins + 10);
}

TEST_F(SignIn, OnlyTheDayOfTheMonthCounts) {
  Seed(10);
  Open();
  Claim(0, false);
  // 5 February: the same day of the month as the last claim, so no claim that day.
  clock.Set(test::kJan5 + 31 * test::kDay);
  Seed(10);
  Reopen();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "oldDay"));
  EXPECT_EQ(Highlighted(), -1);
  EXPECT_EQ(Marks(), "1000000");
  // 6 February is new.
  clock.Advance(test::kDay);
  Reopen();
  EXPECT_EQ(Highlighted(), 1);
}

TEST_F(SignIn, SkippedDaysContinueTheCycleAtTheNextCell) {
  Seed(10);
  Open();
  Claim(0, false);
  clock.Advance(test::kDay);
  Reopen();
  Claim(1, false);
  clock.Advance(4 * test::kDay);  // three days missed
  Reopen();
  EXPECT_EQ(Marks(), "1100000");
  EXPECT_EQ(Highlighted(), 2);
  Claim(2, false);
  EXPECT_EQ(Get("WEEK"), 3);
  EXPECT_EQ(Get("Coin"), 5 + 10 + 15);
}

TEST_F(SignIn, AnUnclaimedDayStaysClaimableLater) {
  Seed(10);
  Open();
  clock.Advance(2 * test::kDay);
  Reopen();
  EXPECT_EQ(Highlighted(), 0);
  Claim(0, true);
  EXPECT_EQ(Get("Coin"), 10);
}

TEST_F(SignIn, AClockSetBackADayChangesNothingAndCorruptsNothing) {
  Seed(6);
  Open();
  Claim(0, false);
  const std::string before = eng::PlayerPrefs::GetString("beforeTime");
  clock.Advance(-test::kDay);  // 4 January
  Reopen();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "oldDay"));
  EXPECT_EQ(Highlighted(), -1);
  EXPECT_EQ(Marks(), "1000000");
  EXPECT_EQ(Get("Coin"), 5);
  EXPECT_EQ(Get("WEEK"), 1);
  EXPECT_EQ(Get("DAY"), 5);
  EXPECT_EQ(Get("TiLi"), 6);  // no stamina for time that went backwards
  EXPECT_EQ(eng::PlayerPrefs::GetString("beforeTime"), before);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);

  // Back to the real day and on: the store reads as it was and the cycle goes on.
  clock.Advance(2 * test::kDay);
  Reopen();
  EXPECT_EQ(Highlighted(), 1);
  Claim(1, false);
  EXPECT_EQ(Get("Coin"), 15);
  EXPECT_EQ(Get("WEEK"), 2);
  EXPECT_EQ(Get("TiLi"), 10);
}

TEST_F(SignIn, AStoredCyclePositionOutOfRangeStartsTheCycleAgain) {
  Seed(10);
  for (int bad : {7, 12, -3}) {
    SCOPED_TRACE(bad);
    Set("WEEK", bad);
    Set("DAY", 0);
    Reopen();
    EXPECT_EQ(Get("WEEK"), 0);
    EXPECT_EQ(Highlighted(), 0);
  }
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"WEEK\""));
}

}  // namespace
