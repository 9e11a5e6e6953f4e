// Suns: the sky generator's intervals and their reload per wave, the fall and the hop, the flight to
// the counter, the +25 on arrival and the re-use of a copy.
#include "game/battle/battle_fixture.h"

#include "engine/physics/box_collider2d.h"
#include "game/battle/Controller_Sun.h"
#include "game/battle/GenerateSunManager.h"
#include "game/data/GameLevel/SOData_GameLevelData.h"

namespace {

constexpr float kDt = 0.125f;

const eng::Prefab& SunTemplate() {
  return eng::Prefabs::Register("Test/Sun/Sun", [](eng::GameObject& root) {
    root.SetLayer(lh::layers::kSun);
    root.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.8f, 0.8f}, eng::Vec2{}, true);
    root.AddComponent<lh::Controller_Sun>();
  });
}

lh::GameLevalData SunRow(int name, float min, float max) {
  lh::GameLevalData w;
  w.name = name;
  w.minGenerateSun = min;
  w.maxGenerateSun = max;
  return w;
}

class SunTest : public ::testing::Test {
 protected:
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) b.world.Step(kDt);
  }
  lh::GenerateSunManager& Generator(std::vector<lh::GameLevalData> rows) {
    table.gameLevalDatas = std::move(rows);
    b.world.BeginConstruction();
    auto& g = b.world.CreateGameObject("GenerateSunManager").AddComponent<lh::GenerateSunManager>();
    g.SetLevelData(&table);
    g.SetSunPrefab(&SunTemplate());
    g.SetGenerateRange({-5, 4}, {3, 4.5f});
    g.SetWaveChannel(&b.wave);
    b.world.EndConstruction();
    return g;
  }
  /// A sun handed out at `at` whose activation draws height, speed and drift as given.
  lh::Controller_Sun& Release(eng::Vec3 at, float restY, float speed, float drift, bool sky) {
    eng::Random::QueueFloats({restY, speed, drift});
    eng::GameObject* go = lh::ObjectPoolManager::Release(&SunTemplate(), at);
    auto* sun = go->GetComponent<lh::Controller_Sun>();
    sun->isSkySun = sky;
    return *sun;
  }
  int ActiveSuns() { return static_cast<int>(b.world.FindObjectsOfType<lh::Controller_Sun>().size()); }
  /// Presses and releases the pointer on `sun` (two frames).
  void Click(lh::Controller_Sun& sun) {
    b.input.PressAtWorld(sun.transform().position());
    Step();
    b.input.ReleaseAtWorld(sun.transform().position());
    Step();
  }

  test::BattleWorld b{{{&SunTemplate(), 1}}};
  lh::SOData_GameLevelData table;
};

TEST_F(SunTest, SkySunsComeAtIntervalsOfTheWavesRange) {
  auto& g = Generator({SunRow(1, 5, 10)});
  Step();
  EXPECT_EQ(ActiveSuns(), 1);  // the first sun comes on the first tick
  for (const lh::Controller_Sun* s : b.world.FindObjectsOfType<lh::Controller_Sun>()) {
    EXPECT_TRUE(s->isSkySun);
    EXPECT_EQ(s->transform().position().z, -5);
  }
  for (int sun = 2; sun <= 5; ++sun) {
    float interval = g.GetMaxTime();
    EXPECT_GE(interval, 5);
    EXPECT_LE(interval, 10);
    int frames = 0;
    while (ActiveSuns() < sun && frames < 200) {
      Step();
      ++frames;
    }
    EXPECT_GE(frames * kDt, interval);
    EXPECT_LT(frames * kDt, interval + kDt);
  }
}

TEST_F(SunTest, ANewWaveKeepsTheRunningIntervalAndDrawsTheNextFromItsRange) {
  auto& g = Generator({SunRow(1, 5, 6), SunRow(2, 20, 30)});
  Step();
  float running = g.GetMaxTime();
  b.gm->currentGameLevel = 2;
  b.wave.Broadcast();
  EXPECT_EQ(g.GetMaxTime(), running);
  EXPECT_EQ(g.GetMinGenerateSun(), 20);
  int frames = 0;
  while (ActiveSuns() < 2 && frames < 100) {
    Step();
    ++frames;
  }
  EXPECT_LT(frames * kDt, running + kDt);
  EXPECT_GE(g.GetMaxTime(), 20);
  EXPECT_LE(g.GetMaxTime(), 30);

  // A wave without a row keeps the range.
  b.gm->currentGameLevel = 3;
  b.wave.Broadcast();
  EXPECT_EQ(g.GetMinGenerateSun(), 20);
  EXPECT_EQ(g.GetMaxGenerateSun(), 30);
}

TEST_F(SunTest, SkySunFallsToItsRestingHeightAndStays) {
  Step();
  lh::Controller_Sun& sun = Release({0, 4, -5}, 1.5f, 1.0f, 0.3f, true);
  Step(20);  // 2.5 s at 1 unit/s: y 4 -> 1.5, still at the resting height
  EXPECT_EQ(sun.transform().position().y, 1.5f);
  Step();  // one more step takes it below
  float y = sun.transform().position().y;
  EXPECT_LT(y, 1.5f);
  EXPECT_GE(y, 1.5f - kDt - 1e-5f);
  Step(40);
  EXPECT_EQ(sun.transform().position().y, y);
  EXPECT_EQ(sun.transform().position().x, 0);
}

TEST_F(SunTest, ProducedSunRisesDropsTwiceAsFastDriftingThenStaysStill) {
  Step();
  lh::Controller_Sun& sun = Release({0, 0, -5}, 0, 1.0f, 0.5f, false);
  Step(5);  // rising until 0.625 s >= 0.6 s
  EXPECT_NEAR(sun.transform().position().y, 0.625f, 1e-5f);
  EXPECT_EQ(sun.GetMoveState(), 1);
  Step(4);  // dropping at 2 units/s until 0.5 s
  EXPECT_NEAR(sun.transform().position().y, 0.625f - 1.0f, 1e-5f);
  EXPECT_NEAR(sun.transform().position().x, 9 * 0.5f * kDt, 1e-5f);
  EXPECT_EQ(sun.GetMoveState(), 2);
  eng::Vec3 still = sun.transform().position();
  Step(10);
  EXPECT_EQ(sun.transform().position(), still);

  // Handed out again, the copy keeps its finished hop: it does not hop again.
  sun.gameObject().SetActive(false);
  lh::Controller_Sun& again = Release({1, 1, -5}, 0, 1.0f, 0.5f, false);
  EXPECT_EQ(&again, &sun);
  Step(5);
  EXPECT_EQ(again.transform().position(), (eng::Vec3{1, 1, -5}));
}

TEST_F(SunTest, PressedSunFliesToTheCounterAndAddsTwentyFiveOnceAtTheCap) {
  Step();
  b.gm->CurrentSunValue(lh::GameManager::kMaxSunValue - 10);
  lh::Controller_Sun& sun = Release({0, 0, -5}, 0, 1.0f, 0, true);
  Step();
  Click(sun);
  EXPECT_TRUE(sun.GetIsMoving());
  Click(sun);  // a second press during the flight sounds again and adds nothing more
  EXPECT_EQ(b.Played("Scelect", "点击阳光"), 2u);

  // The flight ends where the counter is drawn on the screen.
  eng::Camera* main = eng::Camera::MainOf(b.world);
  eng::Vec3 target = sun.GetTargetWorldPosition();
  eng::Vec3 onScreen = main->WorldToScreenPoint(target);
  EXPECT_NEAR(onScreen.x, 100, 0.5f);
  EXPECT_NEAR(onScreen.y, 1080 - 60, 0.5f);

  int frames = 0;
  while (sun.gameObject().activeSelf() && frames < 200) {
    Step();
    ++frames;
  }
  EXPECT_FALSE(sun.gameObject().activeSelf());
  EXPECT_EQ(b.gm->CurrentSunValue(), lh::GameManager::kMaxSunValue);
  EXPECT_FALSE(sun.GetIsMoving());

  // A new use of the copy does not fly off by itself.
  b.gm->CurrentSunValue(0);
  Release({2, 0, -5}, 0, 1.0f, 0, true);
  Step(10);
  EXPECT_EQ(b.gm->CurrentSunValue(), 0);
}

TEST_F(SunTest, OnAnOverlayCanvasTheSunStillFliesToWhereTheCounterIsDrawn) {
  b.world.Find("Canvas_BUTTON")->GetComponent<eng::Canvas>()->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
  Step();
  lh::Controller_Sun& sun = Release({0, 0, -5}, 0, 1.0f, 0, true);
  Step();
  Click(sun);
  eng::Vec3 onScreen = eng::Camera::MainOf(b.world)->WorldToScreenPoint(sun.GetTargetWorldPosition());
  EXPECT_NEAR(onScreen.x, 100, 0.5f);
  EXPECT_NEAR(onScreen.y, 1080 - 60, 0.5f);
  int frames = 0;
  while (sun.gameObject().activeSelf() && frames < 200) {
    Step();
    ++frames;
  }
  EXPECT_EQ(b.gm->CurrentSunValue(), 225);
}

}  // namespace
