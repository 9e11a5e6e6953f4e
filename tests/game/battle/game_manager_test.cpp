// The battle record: the sun clamp, the first tick's balance, the wave labels and the reload.
#include "game/battle/battle_fixture.h"

#include "engine/ui/text.h"

namespace {

TEST(GameManager, SunBalanceIsClampedToItsRange) {
  test::BattleWorld b;
  struct Case {
    int written, stored;
  };
  // Values on both sides of each bound: 9999999 is stored as it is, one more comes back as
  // 9999999, and the extremes of int end at 0 and 9999999. No frame is stepped, so the first
  // tick's 200 cannot overwrite what was written.
  for (Case c : {Case{-5, 0}, Case{0, 0}, Case{1234, 1234}, Case{9999999, 9999999}, Case{10000000, 9999999},
                 Case{INT32_MIN, 0}, Case{INT32_MAX, 9999999}}) {
    b.gm->CurrentSunValue(c.written);
    EXPECT_EQ(b.gm->CurrentSunValue(), c.stored) << c.written;
  }
}

TEST(GameManager, BalanceIsZeroUntilTheFirstTickThen200) {
  test::BattleWorld b;
  EXPECT_EQ(b.gm->CurrentSunValue(), 0);
  b.Step();
  EXPECT_EQ(b.gm->CurrentSunValue(), 200);
}

TEST(GameManager, WaveCounterAndBannerNameTheNewWave) {
  test::BattleWorld b;
  eng::GameObject& counter = b.world.CreateGameObject("WaveCounter");
  auto& counterText = counter.AddComponent<eng::Text>();
  eng::GameObject& banner = b.world.CreateGameObject("WaveBanner");
  auto& bannerText = banner.AddComponent<eng::Text>();
  banner.SetActive(false);
  b.gm->SetWaveCounter(&counterText);
  b.gm->SetWaveBanner(&banner, &bannerText);
  b.Step();
  EXPECT_EQ(counterText.text(), "第1波");
  EXPECT_FALSE(banner.activeSelf());

  // The wave generator raises the number, then broadcasts.
  b.gm->currentGameLevel = 2;
  // The banner is checked with no step in between, so the listener has to run inside Broadcast and
  // read the number raised just before; the counter text is checked only after the next tick.
  b.wave.Broadcast();
  EXPECT_TRUE(banner.activeSelf());
  EXPECT_EQ(bannerText.text(), "第2波僵尸");
  b.Step();
  EXPECT_EQ(counterText.text(), "第2波");

  // Deactivated, the manager no longer listens.
  b.gm->gameObject().SetActive(false);
  EXPECT_EQ(b.wave.ListenerCount(), 0u);
}

TEST(GameManager, ReloadKeepsTheTimeScaleAndStartsAFreshBattle) {
  constexpr int kScene = 951;
  // The scene builds nothing but a bare manager, so each load yields one with its starting values.
  eng::SceneManager::Register(kScene, "GameManagerReloadTest",
                              [](eng::World& w) { w.CreateGameObject("GameManager").AddComponent<lh::GameManager>(); });
  eng::World world;
  world.LoadSceneNow(kScene);
  world.Step(test::kStep);
  lh::GameManager* first = lh::GameManager::Instance();
  ASSERT_NE(first, nullptr);
  // Each value differs from a fresh battle's (wave 1, score 0, not over, 200 suns), so anything
  // carried across the reload would show.
  first->currentGameLevel = 4;
  first->gameScore = 70;
  first->isGameOver = true;
  first->CurrentSunValue(5);
  first->GameTime(0);
  EXPECT_EQ(world.timeScale(), 0);

  first->RE();
  world.Step(test::kStep);  // the load happens at the end of this frame
  world.Step(test::kStep);  // the new manager's first tick
  lh::GameManager* second = lh::GameManager::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(world.activeSceneIndex(), kScene);
  // Still 0 from the old manager's GameTime(0); the first tick runs and grants the 200 suns even
  // at that scale.
  EXPECT_EQ(world.timeScale(), 0);
  EXPECT_EQ(second->currentGameLevel, 1);
  EXPECT_EQ(second->gameScore, 0);
  EXPECT_FALSE(second->isGameOver);
  EXPECT_EQ(second->CurrentSunValue(), 200);
  second->GameTime(1);
  EXPECT_EQ(world.timeScale(), 1);
}

}  // namespace
