// The battle's rewarded-video button: 500 sun per reward, hidden after the first, and nothing for
// a battle that is gone.
#include <gtest/gtest.h>

#include "engine/host/recording_host.h"
#include "engine/ui/button.h"
#include "game/battle/GameManager.h"
#include "game/battle/battle_fixture.h"
#include "game/hostbridge/SHOWREDad.h"
#include "game/hostbridge/hostbridge_fixture.h"
#include "game/prefabs/HostBridgePrefabs.h"

namespace {

struct VideoBattle {
  eng::RecordingHost host;
  eng::ScopedHost installed{host};
  test::BattleWorld battle;
  lh::SHOWREDad* video = nullptr;

  VideoBattle() {
    test::ResetHostBridgeStatics();
    test::PayRewards(host);
    eng::GameObject* canvas = battle.world.Find("Canvas_BUTTON");
    video = lh::BuildVideoButton(battle.world, canvas->transform()).GetComponent<lh::SHOWREDad>();
    battle.Step();  // the battle's first tick: 200 sun
  }
  int sun() const { return battle.gm->CurrentSunValue(); }
};

TEST(SHOWREDad, TwoAnswersAfterOneRequestPay1000SunAndTheFirstHidesTheButton) {
  VideoBattle v;
  ASSERT_EQ(v.sun(), 200);
  v.video->GetJL();
  EXPECT_EQ(v.host.Methods(), std::vector<std::string>{"ShowAD_JL"});
  v.battle.Step();
  EXPECT_EQ(v.sun(), 700);
  EXPECT_FALSE(v.video->gameObject().activeSelf());  // gone for the rest of the battle
  eng::Host::Answer("ADSS", "RVCallBack", "");
  v.battle.Step();
  EXPECT_EQ(v.sun(), 1200);
}

TEST(SHOWREDad, TheRewardKeepsTheSunWithinItsCap) {
  VideoBattle v;
  v.battle.gm->CurrentSunValue(lh::GameManager::kMaxSunValue);
  v.video->GetJL();
  v.battle.Step();
  EXPECT_EQ(v.sun(), lh::GameManager::kMaxSunValue);
}

TEST(SHOWREDad, ARewardAfterItsBattleIsGoneChangesNothing) {
  VideoBattle v;
  v.host.onCall = nullptr;  // the answer comes late
  v.video->GetJL();
  eng::SceneManager::Register(991, "AfterTheBattle", [](eng::World& w) { w.CreateGameObject("Elsewhere"); });
  v.battle.world.LoadSceneNow(991);
  EXPECT_EQ(lh::GameManager::Instance(), nullptr);
  // A new battle has begun by the time the old reward arrives: it is not paid there either.
  auto& next = v.battle.world.CreateGameObject("GameManager").AddComponent<lh::GameManager>();
  v.battle.Step();
  ASSERT_EQ(next.CurrentSunValue(), 200);
  eng::Host::Answer("ADSS", "RVCallBack", "");
  v.battle.Step();
  EXPECT_EQ(next.CurrentSunValue(), 200);
}

TEST(SHOWREDad, PressingTheBuiltButtonAsksForTheRewardedVideo) {
  VideoBattle v;
  // The button stands on the house wall, its centre at (116, -495) from the top-left corner.
  const eng::Vec2 at{116, 1080 - 495};
  v.battle.input.Press(at);
  v.battle.Step();
  v.battle.input.Release(at);
  v.battle.Step();
  EXPECT_EQ(v.host.Methods(), std::vector<std::string>{"ShowAD_JL"});
  v.battle.Step();
  EXPECT_EQ(v.sun(), 700);
}

}  // namespace
