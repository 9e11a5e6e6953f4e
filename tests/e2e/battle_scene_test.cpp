// The battle scene built from the real templates and assets: a card pressed in the card bank and
// released over a cell places the hero, pays the card's cost and cools the card; forty seconds of
// wave 1 run without a warning, with suns falling and the first enemies in.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/input/input_service.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "game/battle/BattleLayout.h"
#include "game/battle/Controller_Sun.h"
#include "game/battle/GameManager.h"
#include "game/cards/PlacementGrid.h"
#include "game/cards/SelectHero.h"
#include "game/cards/UI_CardInformation.h"
#include "game/data/GameData.h"
#include "game/framework/DataManager.h"
#include "game/heroes/Controller_Hero.h"
#include "game/prefabs/Prefabs.h"
#include "game/scenes/Scenes.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class BattleSceneTest : public ::testing::Test {
 protected:
  BattleSceneTest() {
    lh::RegisterGamePrefabs();
    lh::RegisterGameScenes();
    eng::Random::Seed(3);
    eng::Random::ClearQueues();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kDt);
  }
  /// Screen point of a UI object's centre, through the canvas camera.
  eng::Vec2 ScreenOf(eng::GameObject& ui) {
    eng::Canvas* canvas = world.Find("Canvas_BUTTON")->GetComponent<eng::Canvas>();
    return eng::RectTransformUtility::WorldToScreenPoint(canvas->worldCamera(), ui.transform().position());
  }

  eng::World world;
};

TEST_F(BattleSceneTest, PressingACardAndReleasingOverACellPlacesTheHero) {
  world.LoadSceneNow(lh::kFirstBattleSceneIndex);
  Step(2);  // first ticks: the bank, the pools, 200 sun; the card strip is laid out
  lh::GameManager* gm = lh::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_EQ(gm->CurrentSunValue(), 200);

  eng::GameObject* card = world.Find("HeroCard_天海");
  ASSERT_NE(card, nullptr);
  auto* info = card->GetComponent<lh::UI_CardInformation>();
  ASSERT_NE(info, nullptr);
  eng::GameObject* cellGo = world.Find("Cell_2_3");
  ASSERT_NE(cellGo, nullptr);
  eng::Vec3 cell = cellGo->transform().position();

  auto& input = world.Service<eng::InputService>();
  input.Press(ScreenOf(*card));
  Step();
  EXPECT_EQ(gm->selectCardName, "HeroCard_天海");
  EXPECT_TRUE(gm->selectHero->gameObject().activeSelf());
  input.MoveToWorld(cell + eng::Vec3{0.2f, -0.1f, 0});
  Step();
  EXPECT_NE(cellGo->GetComponent<lh::PlacementGrid>()->spriteRenderer->sprite(), nullptr);  // the ghost
  input.ReleaseAtWorld(cell + eng::Vec3{0.2f, -0.1f, 0});
  Step();

  auto* grid = cellGo->GetComponent<lh::PlacementGrid>();
  EXPECT_TRUE(grid->isPlacement);
  ASSERT_NE(grid->currentHero.Get(), nullptr);
  auto* hero = grid->currentHero->GetComponent<lh::Controller_Hero>();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->heroName, "HeroCard_天海");
  EXPECT_EQ(hero->row, 2);
  EXPECT_EQ(hero->sortingLayer, "Plant_2");
  EXPECT_FLOAT_EQ(hero->transform().position().z, cell.z - 1);
  const lh::CardData* row = lh::GameData::Cards().Find("HeroCard_天海");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(gm->CurrentSunValue(), 200 - row->costSunValue);
  EXPECT_FALSE(gm->selectHero->gameObject().activeSelf());

  // The card cools: its overlay covers it and drains in game time.
  eng::GameObject* overlay = info->image_CoolDowns.Get();
  ASSERT_TRUE(overlay->activeSelf());
  Step(60);
  float fill = overlay->GetComponent<eng::Image>()->fillAmount();
  EXPECT_NEAR(fill, 1 - 1 / row->cd, 0.01f);
  // A press on the cooling card lands on the overlay and selects nothing.
  gm->CurrentSunValue(1000);
  input.Press(ScreenOf(*card));
  Step();
  EXPECT_TRUE(gm->selectCardName.empty());
  input.Release(ScreenOf(*card));
  Step();

  // The hero arrived: Idle, its arrival sound played.
  EXPECT_EQ(hero->state, lh::State_Easy::Idle);
  EXPECT_EQ(world.Service<eng::AudioService>().CountPlayed("Hero_天海/Enter.wav"), 1u);
}

TEST_F(BattleSceneTest, OpenedDirectlyItBringsItsSettingsAndRunsWaveOneCleanly) {
  auto& render = world.Service<eng::RenderService>();
  ASSERT_TRUE(render.CreateOffscreen(480, 270));  // drawn labels have their glyphs checked
  render.SetDrawPolicy(eng::RenderService::DrawPolicy::WhenAsked);
  eng::LogCapture log;
  world.LoadSceneNow(lh::kFirstBattleSceneIndex);
  Step();
  ASSERT_NE(lh::DataManager::Instance(), nullptr);
  EXPECT_EQ(lh::DataManager::Instance()->selectCard.size(), 11u);
  EXPECT_EQ(world.Find("CardGroup")->transform().childCount(), 11);
  EXPECT_NE(world.FindWithTag("UISun"), nullptr);
  EXPECT_NE(world.Find("Canvas_BUTTON")->GetComponent<eng::Canvas>()->worldCamera(), nullptr);
  EXPECT_GE(world.Service<eng::AudioService>().CountPlayed("music/battle.ogg"), 1u);

  render.RenderNow();
  Step(40 * 60 - 1);
  lh::GameManager::Instance()->currentGameLevel = 2;
  lh::GameManager::Instance()->UpdateBC();  // the banner of the next wave
  render.RenderNow();
  lh::GameManager::Instance()->currentGameLevel = 1;
  EXPECT_EQ(log.Count(eng::LogLevel::Warning) + log.Count(eng::LogLevel::Error), 0u);
  for (const eng::LogEntry& e : log.Entries())
    if (e.level != eng::LogLevel::Info) ADD_FAILURE() << e.text;
  // The pools' enemies each woke once: not a line each on the console.
  EXPECT_EQ(log.Count(eng::LogLevel::Info, "initiaSpeed"), 0u);
  EXPECT_LT(log.Count(eng::LogLevel::Info), 20u);
  EXPECT_GE(world.FindObjectsOfType<lh::Controller_Sun>().size(), 4u);  // wave 1: a sun every 5-8 s
  int enemies = 0;
  for (eng::GameObject* e : world.FindGameObjectsWithTag("Enemy")) {
    ++enemies;
    EXPECT_LT(e->transform().position().x, lh::layout::kSpawnX);  // they walk in from the spawn points
  }
  EXPECT_GE(enemies, 1);  // the quiet time is 35 s, then a group every 22-28 s
  EXPECT_EQ(lh::GameManager::Instance()->currentGameLevel, 1);
  auto* counter = world.Find("WaveCounter")->GetComponent<eng::Text>();
  EXPECT_EQ(counter->text(), "第1波");
}

TEST_F(BattleSceneTest, AfterTheTitleTheBattleKeepsTheOneManagerData) {
  world.LoadSceneNow(lh::kStartSceneIndex);
  Step();
  ASSERT_NE(world.Find("StartButton"), nullptr);
  world.LoadSceneNow(lh::kFirstBattleSceneIndex);
  Step();
  EXPECT_EQ(world.FindObjectsOfType<lh::DataManager>().size(), 1u);
  EXPECT_EQ(world.Find("CardGroup")->transform().childCount(), 11);
}

}  // namespace
