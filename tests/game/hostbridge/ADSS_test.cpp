// The bridge to the host activity: its one object, the methods it sends, the alternation, the
// reward action, the screens on top of it, and a host that fails.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/hostbridge/ShowAD.h"
#include "game/hostbridge/hostbridge_fixture.h"
#include "game/hostbridge/showYSAd.h"

namespace {

using Strings = std::vector<std::string>;

TEST(ADSS, InsFindsOrMakesOnePersistentBridgeOnAnObjectNamedADSS) {
  test::HostBridgeWorld w;
  lh::ADSS* bridge = lh::ADSS::Ins();
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(bridge->gameObject().name(), "ADSS");  // where the host's answers go
  EXPECT_TRUE(bridge->gameObject().persistent());
  EXPECT_EQ(lh::ADSS::Ins(), bridge);
  EXPECT_EQ(w.world.FindObjectsOfType<lh::ADSS>().size(), 1u);
}

TEST(ADSS, EachOperationSendsItsHostMethodWithoutArguments) {
  test::HostBridgeWorld w;
  lh::ADSS& b = *lh::ADSS::Ins();
  std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { b.ShowCustomAd(); }, "ShowAD_YS"},
      {[&] { b.ShowAD_JL(); }, "ShowAD_JL"},
      {[&] { b.ShowRewardVideoAd(); }, "ShowAD_JL"},
      {[&] { b.ShowJlVideo(); }, "ShowJLVideo"},
      {[&] { b.ShowAD_Panel(); }, "ShowAD_Panel"},
      {[&] { b.GameExit(); }, "GameExit"},
      {[&] { b.CleanPackageData(); }, "CleanPackageData"},
      {[&] { b.StartGame(); }, "StartGame"},
      {[&] { b.ShowAD("AnyMethod"); }, "AnyMethod"},
  };
  for (auto& [call, method] : cases) {
    w.host.Clear();
    call();
    ASSERT_EQ(w.host.calls.size(), 1u) << method;
    EXPECT_EQ(w.host.calls[0].Text(), method);
  }
}

TEST(ADSS, ShowDiffrentADAlternatesFromACustomAdvertAcrossTheProcess) {
  test::HostBridgeWorld w;
  for (int i = 0; i < 5; ++i) lh::ADSS::Ins()->ShowDiffrentAD();
  EXPECT_EQ(w.host.Methods(), (Strings{"ShowAD_YS", "ShowJLVideo", "ShowAD_YS", "ShowJLVideo", "ShowAD_YS"}));
  EXPECT_EQ(lh::ADSS::ADTypeNum, 1);
  {
    test::HostBridgeWorld next;  // a new world: the count goes on (only the test's reset restarts it)
    lh::ADSS::ADTypeNum = 1;
    lh::ADSS::Ins()->ShowDiffrentAD();
    EXPECT_EQ(next.host.Methods(), Strings{"ShowJLVideo"});
  }
}

TEST(ADSS, APanelWithBothFlagsSendsTheCustomAdvertFirstOnEveryActivation) {
  test::HostBridgeWorld w;
  eng::GameObject& panel = w.world.CreateGameObject("GameOverPanel");
  panel.SetActive(false);
  auto& show = panel.AddComponent<lh::ShowAD>();
  show.isEnableShow = true;
  show.isDiffrentShow = true;
  panel.SetActive(true);
  EXPECT_EQ(w.host.Methods(), (Strings{"ShowAD_YS", "ShowAD_YS"}));
  EXPECT_EQ(lh::ADSS::ADTypeNum, 1);
  panel.SetActive(false);
  panel.SetActive(true);
  EXPECT_EQ(w.host.Methods(), (Strings{"ShowAD_YS", "ShowAD_YS", "ShowAD_YS", "ShowJLVideo"}));
  EXPECT_EQ(lh::ADSS::ADTypeNum, 0);

  // The flags without behaviour add nothing.
  w.host.Clear();
  eng::GameObject& quiet = w.world.CreateGameObject("Quiet");
  quiet.SetActive(false);
  auto& none = quiet.AddComponent<lh::ShowAD>();
  none.isJlShow = none.isAddTodesk = true;
  quiet.SetActive(true);
  none.AddToDesk();
  EXPECT_TRUE(w.host.calls.empty());
}

TEST(ADSS, TheRewardActionStaysStoredAndRunsOnEveryAnswer) {
  test::HostBridgeWorld w;
  test::PayRewards(w.host);
  auto& show = w.world.CreateGameObject("Shop").AddComponent<lh::ShowAD>();
  int paid = 0;
  show.Show_JL([&] { ++paid; });
  EXPECT_EQ(paid, 0);  // the answer comes between frames, not inside the call
  w.Step();
  EXPECT_EQ(paid, 1);
  eng::Host::Answer("ADSS", "RVCallBack", "ignored");  // a second answer runs it again
  w.Step();
  EXPECT_EQ(paid, 2);
  lh::ADSS::Ins()->ShowRewardVideoAd();  // stores nothing: the earlier action is reused
  w.Step();
  EXPECT_EQ(paid, 3);
  EXPECT_EQ(w.host.Methods(), (Strings{"ShowAD_JL", "ShowAD_JL"}));

  show.Show_JL(nullptr);  // an absent action does nothing when it runs
  w.Step();
  EXPECT_EQ(paid, 3);
  lh::ADSS::Ins()->rewardCallback = nullptr;
  lh::ADSS::Ins()->RVCallBack();  // nothing stored: nothing happens
  EXPECT_EQ(paid, 3);
}

TEST(ADSS, AHostThatFailsOrIsMissingChangesNothingAndLeavesNoTrace) {
  test::HostBridgeWorld w;
  auto& show = w.world.CreateGameObject("Shop").AddComponent<lh::ShowAD>();
  int paid = 0;
  auto everything = [&] {
    lh::ADSS& b = *lh::ADSS::Ins();
    b.ShowCustomAd();
    b.ShowRewardVideoAd();
    b.ShowJlVideo();
    b.ShowAD_Panel();
    b.GameExit();
    b.CleanPackageData();
    b.StartGame();
    b.ShowDiffrentAD();
    show.Show_JL([&] { ++paid; });
    show.ShowGame();
    w.Step(3);
  };
  w.Step();
  w.log.Clear();
  w.host.throwing = true;
  everything();
  EXPECT_EQ(w.host.calls.size(), 10u);  // every call reached the host, which failed each one
  EXPECT_EQ(paid, 0);                   // a video that failed pays nothing
  EXPECT_EQ(w.LogLines(), 0u);
  EXPECT_FALSE(w.world.quitRequested());

  eng::Host::Install(nullptr);  // no host at all
  everything();
  EXPECT_EQ(w.LogLines(), 0u);
  EXPECT_EQ(paid, 0);
}

TEST(ADSS, ShowYSAdTurnsTheButtonsBelowItIntoCustomAdvertButtonsOnce) {
  test::HostBridgeWorld w;
  eng::GameObject& panel = w.world.CreateGameObject("Panel", &w.canvas.transform());
  panel.AddComponent<eng::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  eng::GameObject& a = w.ButtonAt("A", {300, 300}, {200, 80}, &panel);
  eng::GameObject& hidden = w.ButtonAt("Hidden", {600, 300}, {200, 80}, &panel);
  hidden.SetActive(false);
  eng::GameObject& row = w.world.CreateGameObject("Row", &panel.transform());
  row.AddComponent<eng::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  eng::GameObject& b = w.ButtonAt("B", {900, 300}, {200, 80}, &row);
  auto& wiring = panel.AddComponent<lh::showYSAd>();
  w.Step();
  ASSERT_EQ(wiring.objs.size(), 3u);
  EXPECT_EQ(&wiring.objs[0]->gameObject(), &a);  // hierarchy order, inactive ones included
  EXPECT_EQ(&wiring.objs[1]->gameObject(), &hidden);
  EXPECT_EQ(&wiring.objs[2]->gameObject(), &b);

  w.ButtonAt("Late", {1200, 300}, {200, 80}, &panel);  // added after the first tick: not wired
  w.Click({300, 300});
  w.Click({900, 300});
  w.Click({1200, 300});
  EXPECT_EQ(w.host.Methods(), (Strings{"ShowAD_YS", "ShowAD_YS"}));
}

TEST(ADSS, ShowADsHomeButtonLoadsTheHomeSceneAndItsOtherButtonsGoThroughTheBridge) {
  test::HostBridgeWorld w;
  eng::SceneManager::Register(1, "Home", [](eng::World& world) { world.CreateGameObject("HomeMarker"); });
  auto& show = w.world.CreateGameObject("Panel").AddComponent<lh::ShowAD>();
  show.ShowYS();
  show.ShowCustomAd();
  show.ShowJlVideo();
  show.CleanPackageData();
  show.ShowGame();
  EXPECT_EQ(w.host.Methods(), (Strings{"ShowAD_YS", "ShowAD_YS", "ShowJLVideo", "CleanPackageData", "StartGame"}));
  show.首页();
  w.Step();
  EXPECT_EQ(w.world.activeSceneIndex(), 1);
  EXPECT_NE(w.world.Find("HomeMarker"), nullptr);
  EXPECT_NE(w.world.Find("ADSS"), nullptr);  // the bridge lives on
}

}  // namespace
