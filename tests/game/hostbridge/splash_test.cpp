// The splash with its consent popup, once per process, and the consent flow into the menu.
#include <gtest/gtest.h>

#include "game/adgating/AreaAdMgr.h"
#include "game/hostbridge/VivoStart.h"
#include "game/hostbridge/hostbridge_fixture.h"
#include "game/prefabs/HostBridgePrefabs.h"

namespace {

// The tests follow the way from the splash to the menu, with marker scenes standing in for the
// real ones: index 1 for the menu, 2 for the consent screen. On a first open the splash shows its
// popup, whose VivoStart moves on to scene 2 by itself; on the consent screen VivoStart waits for
// a press and agreeing loads scene 1. The static isNoFirst decides between first open and later
// visit.
void RegisterMarkerScenes() {
  eng::SceneManager::Register(1, "Home", [](eng::World& w) { w.CreateGameObject("HomeMarker"); });
  eng::SceneManager::Register(2, "Policy", [](eng::World& w) { w.CreateGameObject("PolicyMarker"); });
}

// Returns before any frame has run, so the caller's first Step is the splash's first tick. A test
// of the later visit has to set isNoFirst before calling this.
eng::GameObject& Splash(test::HostBridgeWorld& w) {
  w.world.BeginConstruction();
  eng::GameObject& splash = lh::BuildSplash(w.world, w.canvas.transform());
  w.world.EndConstruction();
  return splash;
}

TEST(Splash, TheFirstOpenShowsTheConsentPopupAfterThreeSecondsWhichMovesOnToPolicy) {
  RegisterMarkerScenes();
  test::HostBridgeWorld w;
  eng::GameObject& splash = Splash(w);
  eng::GameObject& popup = splash.transform().Find("policy")->gameObject();
  w.Step();
  EXPECT_TRUE(splash.activeSelf());
  EXPECT_FALSE(popup.activeSelf());
  EXPECT_TRUE(lh::Splansh2024::isNoFirst);
  EXPECT_TRUE(w.log.Contains(eng::LogLevel::Info, "!isNoFirst"));
  lh::AreaAdMgr* gating = w.world.FindObjectOfType<lh::AreaAdMgr>();
  ASSERT_NE(gating, nullptr);  // the look-ups were started
  // Only the start is checked, so the test does not depend on how far the look-up has come.
  EXPECT_NE(gating->addressLookup(), lh::AreaAdMgr::AddressLookup::NotStarted);
  EXPECT_NE(lh::AreaAdMgr::SpecialDays(), nullptr);
  // 2.9 s is 174 frames, 175 with the Step above, or about 2.92 s. The next 0.2 s adds 12 frames
  // and crosses the three seconds.
  w.StepSeconds(2.9f);
  EXPECT_FALSE(popup.activeSelf());
  w.StepSeconds(0.2f);
  EXPECT_TRUE(popup.activeSelf());
  EXPECT_TRUE(w.log.Contains(eng::LogLevel::Info, "policyShow"));
  // The popup is the entry screen: two seconds on, the consent screen opens.
  w.StepSeconds(1.9f);
  // The two seconds run from the popup's activation; counted from the splash's start, they would
  // have ended before the popup appeared.
  EXPECT_EQ(w.world.Find("PolicyMarker"), nullptr);
  w.StepSeconds(0.2f);
  EXPECT_EQ(w.world.activeSceneIndex(), 2);
  EXPECT_NE(w.world.Find("PolicyMarker"), nullptr);
}

TEST(Splash, ALaterVisitInTheSameProcessHidesTheSplashAtOnceWithNoPopup) {
  test::HostBridgeWorld w;
  // Must come after the world is made, because the fixture's constructor sets the flag back to
  // false.
  lh::Splansh2024::isNoFirst = true;  // a splash opened earlier in the process
  eng::GameObject& splash = Splash(w);
  eng::GameObject& popup = splash.transform().Find("policy")->gameObject();
  w.Step();
  EXPECT_FALSE(splash.activeSelf());
  lh::AreaAdMgr* gating = w.world.FindObjectOfType<lh::AreaAdMgr>();
  ASSERT_NE(gating, nullptr);  // still asked for
  EXPECT_NE(gating->addressLookup(), lh::AreaAdMgr::AddressLookup::NotStarted);
  // Longer than the popup's three seconds and the entry screen's two together.
  w.StepSeconds(6);
  EXPECT_FALSE(popup.activeSelf());
  EXPECT_FALSE(w.log.Contains(eng::LogLevel::Info, "policyShow"));
}

TEST(Splash, OnlyTheEntryScreenMovesOnByItself) {
  RegisterMarkerScenes();
  test::HostBridgeWorld w;
  auto& entry = w.world.CreateGameObject("Entry").AddComponent<lh::VivoStart>();
  // Switched off before any frame runs, so the component never ticks with its default index.
  entry.gameObject().SetActive(false);
  entry.m_index = 1;
  entry.gameObject().SetActive(true);
  w.StepSeconds(5);
  // The index is still -1, as no scene has been loaded.
  EXPECT_EQ(w.world.activeSceneIndex(), -1);
}

TEST(Splash, TheConsentScreenAgreesIntoTheMenuAndRefusingStays) {
  RegisterMarkerScenes();
  test::HostBridgeWorld w;
  w.world.BeginConstruction();
  eng::GameObject& screen = lh::BuildPolicyScreen(w.world, w.canvas.transform());
  w.world.EndConstruction();
  EXPECT_EQ(screen.GetComponent<lh::VivoStart>()->m_index, 1);
  w.Click({960 + 200, 540 - 320});  // refuse
  // Outlasts the two seconds after which an entry screen would move on.
  w.StepSeconds(3);
  EXPECT_EQ(w.world.activeSceneIndex(), -1);
  EXPECT_NE(w.world.Find("PolicyScreen"), nullptr);
  w.Click({960 - 200, 540 - 320});  // agree
  EXPECT_EQ(w.world.activeSceneIndex(), 1);
  EXPECT_NE(w.world.Find("HomeMarker"), nullptr);
  EXPECT_TRUE(w.log.Contains(eng::LogLevel::Info, "VivoStart.Agree: loading the menu scene \"Home\" (build index 1)"));
}

}  // namespace
