// Coins and stamina of the rewards screen: the first run, regeneration over device time, the
// purchase, the incentives, the labels and the copy brought in by loading the menu again.
#include <limits>
#include <string>

#include "game/rewards/rewards_fixture.h"

namespace {

using eng::LogLevel;

// Drives the rewards screen through stored preferences, a device clock moved by hand and button
// presses, then compares the stored balances with the labels. Balances that the opening step
// should see are stored before Open, since opening already grants or regenerates stamina; values
// set later are picked up by the next press or call. Device time and game time advance separately:
// the clock decides how much stamina is due, the stepped frames decide when the repeating step
// runs.
class CoinsAndStamina : public test::RewardsTest {};

TEST_F(CoinsAndStamina, VeryFirstRunGrantsTheStartingStaminaOnly) {
  lh::AdMore& screen = Open();
  EXPECT_EQ(Get("TiLiFirst"), 1);
  EXPECT_EQ(Get("TiLi"), screen.defaultTiLi);
  EXPECT_EQ(Get("TiLi"), 10);
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("beforeTime"));  // stamina was full: the clock was not restarted
  EXPECT_EQ(TiLiLabel(), "10");
  EXPECT_EQ(CoinLabel(), "0");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "增加的体力"));
  // A second start does not grant it again.
  Seed(3);
  world.Destroy(&screen.gameObject());
  Open();
  EXPECT_EQ(Get("TiLi"), 3);
}

TEST_F(CoinsAndStamina, RegenerationCountsWholeTwoMinutePeriodsUpToTen) {
  struct Case {
    const char* what;
    int tiLi;
    std::int64_t agoMs;  // "beforeTime" = now - agoMs
    int expectTiLi;
    bool clockMoves;  // "beforeTime" becomes now
    // The log carries the whole periods counted, not the points gained: stamina 9 logs 2 but rises
    // by 1.
    const char* logged;
  };
  // Five minutes are 300000 / 120000 = 2.5, so 2 periods: 9 + 2 is cut to 10, while 12 is not
  // pulled down to the cap. One millisecond short gives 0 and keeps the old stamp, so the time
  // waited still counts later. A clock set back a day gives -720, which must neither take stamina
  // nor move the stamp.
  const Case cases[] = {
      {"9, five minutes ago: two periods, capped", 9, 300000, 10, true, "增加的体力2"},
      {"12 after incentives: left alone", 12, 300000, 12, false, "增加的体力2"},
      {"0, one millisecond short of a period", 0, 119999, 0, false, "增加的体力0"},
      {"0, exactly one period", 0, 120000, 1, true, "增加的体力1"},
      {"3, an hour ago: fills up", 3, 3600000, 10, true, "增加的体力30"},
      {"clock set back a day before the last step", 4, -test::kDay * 1000, 4, false, "增加的体力-720"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::PlayerPrefs::DeleteAll();
    log.Clear();
    // Marks the first run as done; otherwise the starting grant would mix with the regeneration
    // under test.
    Set("TiLiFirst", 1);
    Set("TiLi", c.tiLi);
    const std::string before = std::to_string(NowMs() - c.agoMs);
    eng::PlayerPrefs::SetString("beforeTime", before);
    lh::AdMore& screen = Open();
    EXPECT_EQ(Get("TiLi"), c.expectTiLi);
    EXPECT_EQ(eng::PlayerPrefs::GetString("beforeTime"), c.clockMoves ? std::to_string(NowMs()) : before);
    EXPECT_EQ(TiLiLabel(), std::to_string(c.expectTiLi));
    EXPECT_TRUE(log.Contains(LogLevel::Info, c.logged));
    world.Destroy(&screen.gameObject());
    Step();
  }
}

TEST_F(CoinsAndStamina, TheRepeatingStepRunsEveryTwoMinutesOfGameTime) {
  Seed(5);
  Open();
  // Device time and game time run together; the step first comes at 120 s.
  for (int second = 1; second < 120; ++second) {
    clock.Advance(1);
    StepSeconds(1);
  }
  EXPECT_EQ(Get("TiLi"), 5);
  // The clock moves before the frames, so the step at 120 s finds a full period; at 119 s it would
  // credit nothing.
  clock.Advance(1);
  StepSeconds(1.0);
  EXPECT_EQ(Get("TiLi"), 6);
  EXPECT_EQ(TiLiLabel(), "6");
  // Only one step falls into these 120 s of game time, yet 240 s of device time have passed: 6 +
  // 240 / 120 = 8.
  clock.Advance(240);
  StepSeconds(120);
  EXPECT_EQ(Get("TiLi"), 8);  // the next step credits both periods since
}

TEST_F(CoinsAndStamina, APurchaseNeedsTenCoinsAndKeepsCoinsAndStaminaTogether) {
  Seed(4);
  // One coin short of the price: the refusal must leave both balances as they were.
  Set("Coin", 9);
  Open();
  Press("体力/面板/Board/金币体力");
  EXPECT_TRUE(Active("金币不足"));
  EXPECT_FALSE(Active("体力/获得体力"));
  EXPECT_EQ(Get("Coin"), 9);
  EXPECT_EQ(Get("TiLi"), 4);

  Set("Coin", 10);
  Press("体力/面板/Board/金币体力");
  EXPECT_EQ(Get("Coin"), 0);
  EXPECT_EQ(Get("TiLi"), 5);
  EXPECT_EQ(CoinLabel(), "0");
  EXPECT_EQ(TiLiLabel(), "5");
  EXPECT_TRUE(Active("体力/获得体力"));
  EXPECT_TRUE(adverts.shown.empty());  // a purchase is no advert
}

// Balances are read right after each press with no frame in between, so payment cannot depend on a
// later answer from the advert.
TEST_F(CoinsAndStamina, IncentivesPayOnThePressWithNoCap) {
  Open();
  Press("主页/金币/金币激励");
  EXPECT_EQ(Get("Coin"), 10);
  EXPECT_EQ(CoinLabel(), "10");
  Press("金币不足/金币激励");
  EXPECT_EQ(Get("Coin"), 20);
  EXPECT_EQ(CoinLabel(), "20");

  Press("主页/体力/体力激励");
  Press("体力/面板/Board/视频体力");
  EXPECT_EQ(Get("TiLi"), 20);  // 10 + 5 + 5: incentives go past the regeneration cap
  EXPECT_EQ(TiLiLabel(), "20");
  EXPECT_EQ(adverts.shown, (std::vector<std::string>{"金币激励", "金币激励", "体力激励", "视频体力"}));
}

TEST_F(CoinsAndStamina, ABalanceAtTheTopOfTheRangeStaysThere) {
  constexpr int kTop = std::numeric_limits<int>::max();
  // Both balances start closer to the top than one payment: 3 below for 10 coins, 2 below for 5
  // stamina. A plain addition would overflow, so the sum has to stop at the largest int.
  Seed(kTop - 2);
  Set("Coin", kTop - 3);
  Open();
  Press("主页/金币/金币激励");
  Press("主页/体力/体力激励");
  EXPECT_EQ(Get("Coin"), kTop);
  EXPECT_EQ(Get("TiLi"), kTop);
  EXPECT_EQ(CoinLabel(), std::to_string(kTop));
}

TEST_F(CoinsAndStamina, CoinLabelShowsTheStoredBalanceForZero) {
  lh::AdMore& screen = Open();
  screen.coinTxtUpdate(0);
  EXPECT_EQ(CoinLabel(), "0");
  Set("Coin", 42);
  screen.coinTxtUpdate(0);
  EXPECT_EQ(CoinLabel(), "42");
  // Only zero stands for "read the store"; 7 is shown as given although 42 is stored.
  screen.coinTxtUpdate(7);
  EXPECT_EQ(CoinLabel(), "7");
}

TEST_F(CoinsAndStamina, APlayTakesOneStaminaPointOrOpensTheStaminaPanel) {
  lh::AdMore& screen = Open();
  Set("TiLi", 3);
  EXPECT_TRUE(screen.judgeHaveTiLi());
  EXPECT_EQ(Get("TiLi"), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "当前体力2"));
  EXPECT_FALSE(Active("体力"));
  // With nothing left the call returns false and the balance stays at 0 rather than going
  // negative.
  Set("TiLi", 0);
  EXPECT_FALSE(screen.judgeHaveTiLi());
  EXPECT_EQ(Get("TiLi"), 0);
  EXPECT_TRUE(Active("体力"));
}

TEST_F(CoinsAndStamina, ACopyFromReloadingTheMenuReplacesTheFirstScreen) {
  lh::AdMore& first = Open();
  EXPECT_TRUE(Active("签到"));  // the first start of the process opens the sign-in
  // The Ref turns false once its object is destroyed, so it can be tested after the step, when the
  // plain reference `first` may no longer be used.
  eng::Ref<eng::GameObject> firstObject(first.gameObject());
  lh::AdMore& second = lh::CreateRewardsScreen(world);
  eng::Ref<eng::GameObject> secondObject(second.gameObject());
  Step();
  EXPECT_FALSE(firstObject);  // the first one found is the older one
  ASSERT_TRUE(secondObject);
  EXPECT_TRUE(secondObject->persistent());
  EXPECT_EQ(world.FindObjectsOfType<lh::AdMore>().size(), 1u);
  eng::Transform* panel = secondObject->transform().Find("签到");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->gameObject().activeSelf());  // only once per process
}

TEST_F(CoinsAndStamina, TheBarHidesAndShows) {
  lh::AdMore& screen = Open();
  screen.isShow(false);
  EXPECT_FALSE(Active("主页"));
  screen.isShow(true);
  EXPECT_TRUE(Active("主页"));
}

TEST_F(CoinsAndStamina, TheBarShowsOnlyOnTheSceneThatBuiltTheScreen) {
  eng::SceneManager::Register(920, "RewardsHome", [](eng::World& w) { lh::CreateRewardsScreen(w); });
  eng::SceneManager::Register(921, "RewardsBattle", [](eng::World& w) { w.CreateGameObject("battle"); });
  Seed(10);
  world.LoadSceneNow(920);
  Step();
  EXPECT_TRUE(Active("主页"));
  world.RequestSceneLoad(921);
  Step(2);
  ASSERT_NE(world.Find("AdMore"), nullptr);  // the screen lives on through the battle
  EXPECT_FALSE(Active("主页"));
  // The home scene's builder runs again and makes a second screen beside the one that lived
  // through the battle; the count of 1 shows that only one of them remains.
  world.RequestSceneLoad(920);
  Step(2);
  EXPECT_EQ(world.FindObjectsOfType<lh::AdMore>().size(), 1u);
  EXPECT_TRUE(Active("主页"));
}

TEST_F(CoinsAndStamina, AnUnreadableClockStampIsReportedAndRewritten) {
  Set("TiLiFirst", 1);
  Set("TiLi", 2);
  // This text yields no age to count periods from. The screen is expected to fill stamina from 2
  // to 10 and store the current time, so the next opening has a readable stamp.
  eng::PlayerPrefs::SetString("beforeTime", "yesterday");
  Open();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"beforeTime\""));
  EXPECT_EQ(Get("TiLi"), 10);
  EXPECT_EQ(eng::PlayerPrefs::GetString("beforeTime"), std::to_string(NowMs()));
}

}  // namespace
