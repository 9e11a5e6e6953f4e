// The desktop host in the part of a phone host: answers, adverts, the rewarded video, the
// data-deletion dialog, the pages and the exit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/host/host_fixture.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

using Kind = eng::DesktopHostOverlay::Kind;

// Screen points of the stand-ins' buttons (reference pixels, origin bottom-left).
constexpr eng::Vec2 kCentre{960, 540};
// Works out to (1322, 782), up and to the right of the centre. It has to follow the overlay's
// layout: if the button moves there, Click lands elsewhere and the advert stays open.
constexpr eng::Vec2 kCloseButton{960 + 362, 540 + 242};
// Works out to (1150, 390), below and to the right of the centre.
constexpr eng::Vec2 kCancelButton{960 + 190, 540 - 150};

TEST(DesktopHost, AnswersPageRequestsAfterTheDelayWithTheValuesOfItsSettings) {
  eng::DesktopHostSettings s;
  s.pageAnswerDelaySeconds = 0.5f;
  s.pageAnswers["SetPolicy"] = "-1";
  // The placeholder takes the third argument of the call, so the request with "7" further down is
  // answered with "service-7".
  s.pageAnswers["SetEmail"] = "service-{testValue}";
  s.pageAnswers["SetMoreGame"].reset();  // never answered
  test::DesktopHostWorld w(s);
  auto& policy = w.Receiver("PolicyButton", {"setPolicy"});
  auto& email = w.Receiver("EmailLabel", {"setEmail"});
  auto& more = w.Receiver("MoreGameButton", {"setMoreGame"});

  w.host.Call("SetPolicy", {"PolicyButton", "setPolicy", "-1"});
  w.host.Call("SetEmail", {"EmailLabel", "setEmail", "7"});
  w.host.Call("SetMoreGame", {"MoreGameButton", "setMoreGame", "-1"});
  EXPECT_TRUE(w.log.Contains(eng::LogLevel::Info, "Desktop host: SetPolicy(\"PolicyButton\", \"setPolicy\", \"-1\")"));
  // 0.4 s is short of the 0.5 s delay and the next 0.2 s brings it to 0.6 s. The margin of 0.1 s
  // on both sides absorbs StepSeconds rounding to whole frames.
  w.StepSeconds(0.4f);
  EXPECT_TRUE(policy.got.empty());
  w.StepSeconds(0.2f);
  EXPECT_EQ(policy.got, std::vector<std::string>{"setPolicy=-1"});
  EXPECT_EQ(email.got, std::vector<std::string>{"setEmail=service-7"});
  // Ten times the delay, so an answer that was merely late would show up here too.
  w.StepSeconds(5);
  EXPECT_TRUE(more.got.empty());
  EXPECT_FALSE(w.overlay().showing());  // answers show nothing
}

TEST(DesktopHost, TheRewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  eng::DesktopHostSettings s;
  s.rewardedVideoSeconds = 5;
  // A finished video answers RVCallBack twice, hence the two equal entries expected below. The
  // value is empty, so nothing follows the "=".
  s.rewardAnswers = 2;
  test::DesktopHostWorld w(s);
  auto& bridge = w.Receiver("ADSS", {"RVCallBack"});

  w.host.Call("ShowAD_JL");
  ASSERT_TRUE(w.overlay().showing());
  EXPECT_EQ(w.overlay().currentKind(), Kind::RewardedVideo);
  // The overlay still has to count down while the scale is 0, so its clock cannot run on the
  // game's scaled time.
  EXPECT_EQ(w.world.timeScale(), 0);  // the game waits under the video
  w.StepSeconds(4.8f);
  EXPECT_TRUE(bridge.got.empty());
  // Now 5.4 s in. The 0.4 s past the end also has to cover the delay before the reward is
  // answered, which this test leaves at its default.
  w.StepSeconds(0.6f);
  EXPECT_FALSE(w.overlay().showing());
  EXPECT_EQ(w.world.timeScale(), 1);
  EXPECT_EQ(bridge.got, (std::vector<std::string>{"RVCallBack=", "RVCallBack="}));

  // Closed before the end: no reward.
  bridge.got.clear();
  w.host.Call("ShowAD_JL");
  w.StepSeconds(1);
  w.Click(kCloseButton);
  EXPECT_FALSE(w.overlay().showing());
  // With the second before the click this makes about 7 s, well past the 5 s length, so a reward
  // that closing had failed to cancel would have arrived.
  w.StepSeconds(6);
  EXPECT_TRUE(bridge.got.empty());
}

TEST(DesktopHost, AdvertsShowOneAtATimeOverTheGameAndCloseByThemselves) {
  test::DesktopHostWorld w;
  // A button of the game under the adverts.
  auto& canvas = w.world.CreateGameObject("Canvas_BUTTON").AddComponent<eng::Canvas>();
  eng::GameObject& gameButton = w.world.CreateGameObject("GameButton", &canvas.gameObject().transform());
  // Centred on the canvas, so a click at kCentre hits this button once no advert lies over it.
  gameButton.AddComponent<eng::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400});
  gameButton.AddComponent<eng::Image>();
  int pressed = 0;
  gameButton.AddComponent<eng::Button>().onClick.AddListener([&] { ++pressed; });

  w.host.Call("ShowAD_YS");
  // The second advert does not replace the first. It waits, which is why the text is still that of
  // ShowAD_YS and one entry is queued.
  w.host.Call("ShowAD_Panel");
  EXPECT_EQ(w.overlay().currentText(), "广告");
  EXPECT_EQ(w.overlay().queued(), 1u);
  w.Click(kCentre);
  EXPECT_EQ(pressed, 0);  // the advert catches the press
  // Long enough for the first advert to run out at its default length. The second one gets its own
  // full time from then on, so it is still open for the click on its close button.
  w.StepSeconds(3);
  EXPECT_EQ(w.overlay().currentText(), "精品推荐");
  w.Click(kCloseButton);
  EXPECT_FALSE(w.overlay().showing());
  // The same click as before, now with nothing on top. A count of exactly 1 also shows that the
  // press caught by the advert was not handed to the game later.
  w.Click(kCentre);
  EXPECT_EQ(pressed, 1);
}

TEST(DesktopHost, AfterItsScreensTheGameGetsTheTimeScaleItHadOrSetItselfMeanwhile) {
  // The rule behind the rows: a time scale the game sets during the advert wins, otherwise the one
  // from before comes back. In the third row the game sets 0 while the host already holds 0, so
  // comparing values would miss it and wrongly give back 1; the act of setting has to count.
  struct Case {
    const char* what;
    float before;  // the game's time scale when the advert opens
    float during;  // what the game sets 1 s into the advert (< 0: nothing)
    float after;   // the time scale once the advert has closed
  } const cases[] = {
      {"a running battle", 1, -1, 1},
      {"a battle paused before (settings panel)", 0, -1, 0},
      {"a battle paused during the advert (Esc, focus lost)", 1, 0, 0},
      {"a battle resumed during the advert", 0, 1, 1},
      {"a fast battle", 2, -1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::DesktopHostWorld w;
    w.world.SetTimeScale(c.before);
    w.host.Call("ShowJLVideo");
    // Held at 0 already inside the call, before any frame has run.
    EXPECT_EQ(w.world.timeScale(), 0);
    w.StepSeconds(1);
    if (c.during >= 0) w.world.SetTimeScale(c.during);
    // One frame lets the host take note of the game's value and put the scale back to 0.
    w.Step();
    EXPECT_EQ(w.world.timeScale(), 0);  // the game waits under the advert whatever it set
    // About 3.2 s in all since the advert opened, past its default length.
    w.StepSeconds(2.2f);
    EXPECT_FALSE(w.overlay().showing());
    EXPECT_EQ(w.world.timeScale(), c.after);
  }
}

TEST(DesktopHost, CleanPackageDataAsksFirstThenEmptiesTheStoreAndSaysWhatWent) {
  // The process id keeps test runs going on at the same time from sharing one store file.
  auto file = std::filesystem::temp_directory_path() / ("lh_host_store_" + std::to_string(::getpid()) + ".sqlite");
  eng::PlayerPrefs::UseFile(file.string());
  // A file left behind by an earlier run with the same process id would add keys and spoil the
  // count of 2.
  eng::PlayerPrefs::DeleteAll();
  eng::PlayerPrefs::SetInt("Coin", 35);
  eng::PlayerPrefs::SetInt("TiLi", 9);
  {
    test::DesktopHostWorld w;
    w.host.Call("CleanPackageData");
    ASSERT_EQ(w.overlay().currentKind(), Kind::Confirm);
    // Cancelling must leave the store untouched. The second request then has to ask again from the
    // start.
    w.Click(kCancelButton);
    EXPECT_FALSE(w.overlay().showing());
    EXPECT_TRUE(eng::PlayerPrefs::HasKey("Coin"));

    w.host.Call("CleanPackageData");
    // Confirms directly instead of through a click. Deletion, log line and notice all happen
    // within this call, since no frame is stepped before they are checked.
    w.overlay().Confirm();
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("Coin"));
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("TiLi"));
    EXPECT_TRUE(w.log.Contains(eng::LogLevel::Info,
                               "deleted 2 keys from the key-value store " + file.string() + ": Coin、TiLi"));
    ASSERT_EQ(w.overlay().currentKind(), Kind::Notice);
    EXPECT_EQ(w.overlay().currentText(), "已删除 2 项游戏数据：\nCoin、TiLi");
  }
  // The store is static and outlives the test, so it is turned away from the temporary file before
  // that file is removed.
  eng::PlayerPrefs::UseFile("");
  std::filesystem::remove(file);
}

TEST(DesktopHost, ExitQuitsPagesOpenTheirAddressesAndUnknownMethodsFail) {
  {
    test::DesktopHostWorld unset;  // no pages in the settings: nothing is opened
    // A page without an address is a logged case, not an error: the opener is not called and
    // nothing is thrown.
    unset.host.Call("Policy");
    EXPECT_TRUE(unset.opened.empty());
    EXPECT_TRUE(unset.log.Contains(eng::LogLevel::Info, "no privacy policy page is set"));
  }
  eng::DesktopHostSettings pages;
  pages.policyUrl = "https://example.org/privacy";
  pages.moreGameUrl = "https://example.org/games";
  test::DesktopHostWorld w(pages);
  w.host.Call("GameExit");
  // The exit is only a request. The world and host keep working, and the calls below rely on that.
  EXPECT_TRUE(w.world.quitRequested());
  w.host.Call("Policy");
  w.host.Call("MoreGame");
  EXPECT_EQ(w.opened, (std::vector<std::string>{"https://example.org/privacy", "https://example.org/games"}));
  // From here the opener returns false with an error text. The host turns that into a warning, and
  // Call does not throw.
  w.openerWorks = false;
  w.host.Call("Policy");
  EXPECT_TRUE(w.log.Contains(eng::LogLevel::Warning, "cannot open the privacy policy page"));
  // A known method that must pass without throwing, in contrast to the two calls below.
  w.host.Call("StartGame");
  EXPECT_THROW(w.host.Call("ShowNothing"), eng::HostCallError);
  // A known name is not enough: ShowAD_YS is called without arguments elsewhere, and three are
  // refused.
  EXPECT_THROW(w.host.Call("ShowAD_YS", {"a", "b", "c"}), eng::HostCallError);
}

}  // namespace
