// The battle's panel controller: each operation's effects in their order, the first tick, the
// sliders, the game-over texts (wave 1 shows 0; two enemies at the line in one frame), the bests
// kept per level, restart and back to the title.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/storage/player_prefs.h"
#include "game/enemies/enemy_fixture.h"
#include "game/framework/System_Audio_SFX.h"
#include "game/menus/BestResults.h"
#include "game/menus/panel_fixture.h"

namespace {

using test::PanelJournal;
using test::PanelWorld;

float EffectsVolume() {
  const auto& lists = lh::System_Audio_SFX::Instance()->SfxList();
  return lists.front().audio->volume();
}

TEST(UI_GameOver, EachOperationsEffectsInTheirOrder) {
  struct Case {
    const char* name;
    std::function<void(lh::UI_GameOver&)> before;  // brings the battle to the state the operation starts from
    std::function<void(lh::UI_GameOver&)> operation;
    const char* journal;  // panels shown or hidden, with the time scale and the music at that moment
    float timeScale;      // right after the operation
    bool music;
    bool settings, over;
  };
  auto none = [](lh::UI_GameOver&) {};
  const Case cases[] = {
      {"pause", none, [](lh::UI_GameOver& u) { u.GameP(); }, "settings.show@ts1+music", 0, false, true, false},
      {"resume", [](lh::UI_GameOver& u) { u.GameP(); }, [](lh::UI_GameOver& u) { u.GameX(); }, "settings.hide@ts0", 1,
       true, false, false},
      {"game over", none, [](lh::UI_GameOver& u) { u.GameOver(); }, "over.show@ts0+music", 0, true, false, true},
      {"restart from pause", [](lh::UI_GameOver& u) { u.GameP(); }, [](lh::UI_GameOver& u) { u.REgame(); }, "", 1,
       false, true, false},
      {"title from game over", [](lh::UI_GameOver& u) { u.GameOver(); },
       [](lh::UI_GameOver& u) { u.GameBackMianMeun(); }, "", 1, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PanelWorld p;
    p.Step();
    c.before(p.ui());
    PanelJournal().Clear();
    c.operation(p.ui());
    EXPECT_EQ(PanelJournal().Joined(), c.journal);
    EXPECT_EQ(p.world.timeScale(), c.timeScale);
    EXPECT_EQ(p.music().isPlaying(), c.music);
    EXPECT_EQ(p.Shown("settings"), c.settings);
    EXPECT_EQ(p.Shown("over"), c.over);
  }
}

TEST(UI_GameOver, FirstTickRunsTheBattleAndTakesTheStoredVolumesWithoutCallingTheHandlers) {
  PanelWorld p;
  lh::DataManager& data = *lh::DataManager::Instance();
  data.value_BGM = 0.25f;
  data.value_SFX = 0.4f;
  const float effects = EffectsVolume();
  p.world.SetTimeScale(0);  // as a frozen battle left it
  p.Step();
  EXPECT_EQ(p.world.timeScale(), 1);
  EXPECT_FLOAT_EQ(p.ui().slider_bgm->value(), 0.25f);
  EXPECT_FLOAT_EQ(p.ui().slider_sfx->value(), 0.4f);
  EXPECT_FLOAT_EQ(p.music().volume(), 0.25f);
  EXPECT_FLOAT_EQ(EffectsVolume(), effects);  // setting the slider called no handler

  // From then on the sliders act: effects set the outputs and are stored ...
  p.ui().slider_sfx->SetValue(0.1f);
  EXPECT_FLOAT_EQ(EffectsVolume(), 0.1f);
  EXPECT_FLOAT_EQ(data.value_SFX, 0.1f);
  // ... and music, moved while paused, is stored and set but stays stopped until resumed.
  p.ui().GameP();
  p.ui().slider_bgm->SetValue(0.7f);
  EXPECT_FLOAT_EQ(data.value_BGM, 0.7f);
  EXPECT_FLOAT_EQ(p.music().volume(), 0.7f);
  EXPECT_FALSE(p.music().isPlaying());
  p.ui().GameX();
  EXPECT_TRUE(p.music().isPlaying());
  EXPECT_FLOAT_EQ(p.music().volume(), 0.7f);
}

TEST(UI_GameOver, GameOverShowsTheWavesSurvivedAndTheScoreOnEveryBroadcast) {
  PanelWorld p;
  p.Step();
  // The game ends in wave 1: no wave survived.
  p.gm().gameScore = 40;
  test::PanelGameOverChannel().Broadcast();
  EXPECT_EQ(p.Text("bc"), "0");
  EXPECT_EQ(p.Text("score"), "40");
  EXPECT_EQ(p.world.timeScale(), 0);
  // A later broadcast runs the steps again with the record as it is then.
  p.gm().currentGameLevel = 3;
  p.gm().gameScore = 75;
  test::PanelGameOverChannel().Broadcast();
  EXPECT_EQ(p.Text("bc"), "2");
  EXPECT_EQ(p.Text("score"), "75");
  EXPECT_EQ(PanelJournal().Joined(), "over.show@ts0+music");  // shown once, kept shown
}

TEST(UI_GameOver, TwoEnemiesReachingTheLineInOneFrameShowThePanelOnceWithTheSameTexts) {
  test::EnemyRig rig;
  eng::GameObject& panel = rig.b.world.CreateGameObject("over");
  panel.AddComponent<test::PanelProbe>("over");
  panel.SetActive(false);
  auto& ui = rig.b.world.CreateGameObject("Panels").AddComponent<lh::UI_GameOver>();
  ui.eventChannel_GameOver = &test::TestGameOverChannel();
  ui.panelGameOver.Reset(&panel);
  ui.bc.Reset(&test::TextObject(rig.b.world, "bc"));
  ui.score.Reset(&test::TextObject(rig.b.world, "score"));
  ui.gameObject().SetActive(false);
  ui.gameObject().SetActive(true);  // listens from its activation
  static int broadcasts;
  broadcasts = 0;
  lh::Action<> listener(+[] { ++broadcasts; });
  test::TestGameOverChannel().AddListener(listener);

  eng::GameObject& line = rig.b.world.CreateGameObject("Line");
  line.SetTag("GameOver");
  line.SetLayer(lh::layers::kGameOver);
  line.transform().SetPosition({-4, 0, 0});
  line.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.4f, 8}, eng::Vec2{}, true);
  rig.b.gm->gameScore = 30;
  PanelJournal().Clear();
  rig.Spawn(lh::EnemyType::普通僵尸, 1, {-3.9f, 1.3f, 0});
  rig.Spawn(lh::EnemyType::巨人僵尸, 3, {-3.9f, -1.3f, 0});
  rig.b.Step();
  test::TestGameOverChannel().RemoveListener(listener);
  EXPECT_EQ(broadcasts, 2);
  EXPECT_EQ(PanelJournal().Joined(), "over.show@ts0");
  EXPECT_EQ(ui.bc->text(), "0");
  EXPECT_EQ(ui.score->text(), "30");
  EXPECT_EQ(rig.b.world.timeScale(), 0);
}

TEST(UI_GameOver, TheLevelsBestScoreAndBestWaveAreKept) {
  eng::PlayerPrefs::DeleteAll();
  struct Battle {
    int wave, score;
    const char* bestScore;
    const char* bestWave;
  };
  // A worse battle keeps the bests; each of the two is kept on its own.
  const Battle battles[] = {{3, 120, "120", "2"}, {2, 60, "120", "2"}, {5, 90, "120", "4"}, {1, 300, "300", "4"}};
  for (const Battle& b : battles) {
    SCOPED_TRACE(b.score);
    PanelWorld p;
    p.Step();
    p.gm().currentGameLevel = b.wave;
    p.gm().gameScore = b.score;
    p.ui().GameOver();
    EXPECT_EQ(p.Text("bestScore"), b.bestScore);
    EXPECT_EQ(p.Text("bestWave"), b.bestWave);
  }
  EXPECT_EQ(eng::PlayerPrefs::GetInt("BestScore_T"), 300);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("BestWave_T"), 4);
  EXPECT_EQ(lh::LoadBestResult("other").score, 0);
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("BestScore_"));
}

TEST(UI_GameOver, RestartFromPauseStartsTheNewBattleRunning) {
  PanelWorld p;
  p.Step();
  p.gm().gameScore = 50;
  p.ui().GameP();
  eng::Ref<lh::UI_GameOver> before(&p.ui());
  p.ui().REgame();
  p.Step();
  EXPECT_FALSE(before);  // the scene was built again
  EXPECT_EQ(p.world.activeSceneIndex(), test::kPanelSceneIndex);
  EXPECT_EQ(p.world.timeScale(), 1);
  EXPECT_EQ(p.gm().gameScore, 0);
  EXPECT_FALSE(p.Shown("settings"));
  EXPECT_TRUE(p.music().isPlaying());
}

TEST(UI_GameOver, BackToTheTitleDestroysTheCarriedOverManagerDataAndTheTitlesOwnTakesOver) {
  PanelWorld p;
  p.Step();
  eng::Ref<lh::DataManager> carried(lh::DataManager::Instance());
  carried->value_BGM = 0.05f;  // changed during the battle
  p.ui().GameOver();
  p.ui().GameBackMianMeun();
  EXPECT_EQ(p.world.timeScale(), 1);
  p.Step();
  EXPECT_EQ(p.world.activeSceneIndex(), lh::kTitleSceneIndex);
  ASSERT_NE(p.world.Find("TitleMarker"), nullptr);
  EXPECT_FALSE(carried);
  ASSERT_NE(lh::DataManager::Instance(), nullptr);
  EXPECT_EQ(p.world.FindObjectsOfType<lh::DataManager>().size(), 1u);
  EXPECT_FLOAT_EQ(lh::DataManager::Instance()->value_BGM, 0.6f);  // the title's own values
  EXPECT_EQ(p.world.timeScale(), 1);
}

TEST(UI_GameOver, QuitAsksTheGameToEnd) {
  PanelWorld p;
  p.Step();
  p.ui().GameExit();
  EXPECT_TRUE(p.world.quitRequested());
}

}  // namespace
