// The whole game from launch through the real scenes: every scene the game's code loads is
// registered, and a first-time player clicks title (splash, consent popup) -> consent -> menu
// (the sign-in) -> battle -> pause -> resume -> lose -> restart -> lose -> back to the title -> menu
// with pointer events at the buttons' places on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "e2e/scene_flow_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/input/input_service.h"
#include "engine/input/keyboard.h"
#include "engine/render/camera.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/battle/GameManager.h"
#include "game/framework/DataManager.h"
#include "game/menus/UI_GameOver.h"
#include "game/prefabs/Prefabs.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/Scenes.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// ---- every scene the code loads ------------------------------------------------------------

struct LoadCall {
  std::string where;     // file:line
  std::string argument;  // what the call passes; "name:X" when it passes the index of the scene named X
};

/// Every scene load in the game's and the program's code, with its argument as written. An index
/// looked up by name in the same file (`int index = eng::SceneManager::IndexOf("Home");`) stands
/// for that name.
std::vector<LoadCall> SceneLoadsInTheCode() {
  const std::regex call(R"((?:SceneManager::LoadScene|RequestSceneLoad|LoadSceneNow)\((.*)\);)");
  const std::regex lookup(R"re((\w+)\s*=\s*(?:eng::)?SceneManager::IndexOf\("([^"]+)"\))re");
  std::vector<LoadCall> out;
  for (const char* dir : {"src/game", "src/app"}) {
    for (auto& e : std::filesystem::recursive_directory_iterator(std::filesystem::path(LH_SOURCE_DIR) / dir)) {
      if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
      std::ifstream in(e.path());
      std::map<std::string, std::string> byName;  // variable -> scene name it was looked up for
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (std::regex_search(line, m, lookup)) byName[m[1].str()] = m[2].str();
        if (!std::regex_search(line, m, call)) continue;
        std::string argument = m[1].str();
        if (auto it = byName.find(argument); it != byName.end()) argument = "name:" + it->second;
        out.push_back({e.path().filename().string() + ":" + std::to_string(n), argument});
      }
    }
  }
  return out;
}

TEST(SceneList, EverySceneTheGamesCodeLoadsIsRegistered) {
  lh::RegisterGameScenes();
  using eng::SceneManager;
  // What each kind of argument loads, and whether that is registered.
  const std::map<std::string, std::function<bool()>> targets = {
      {"kMenuSceneIndex", [] { return SceneManager::NameOf(lh::kMenuSceneIndex) == lh::kMenuSceneName; }},
      {"kTitleSceneIndex", [] { return SceneManager::NameOf(lh::kTitleSceneIndex) == lh::kTitleSceneName; }},
      // restart: the scene that runs, registered since it was loaded
      {"eng::SceneManager::ActiveSceneIndex()", [] { return true; }},
      // the level entry: "Level" + 1, the first level on a fresh installation
      {"LevelSceneName(next)", [] { return SceneManager::IndexOf(lh::LevelSceneName(1)) == lh::LevelSceneIndex(1); }},
      // the program's start: the command line's scene, resolved in the registry, else build index 0
      {"scene", [] { return SceneManager::Has(lh::kTitleSceneIndex); }},
      // the simulator's battles: the first battle level (SimulateCommand.cpp, simulate_bench.cpp)
      {"setup.scene", [] { return SceneManager::NameOf(lh::kFirstBattleSceneIndex) == lh::kFirstBattleSceneName; }},
  };
  const std::vector<LoadCall> calls = SceneLoadsInTheCode();
  EXPECT_GE(calls.size(), 5u);
  for (const LoadCall& c : calls) {
    if (c.argument.starts_with("name:")) {
      const std::string name = c.argument.substr(5);
      EXPECT_TRUE(SceneManager::Has(name)) << c.where << " loads the scene '" << name << "', which is not registered";
      continue;
    }
    auto it = targets.find(c.argument);
    if (it == targets.end()) {
      ADD_FAILURE() << c.where << " loads '" << c.argument << "': add it to this test with the scene it opens";
      continue;
    }
    EXPECT_TRUE(it->second()) << c.where << " loads '" << c.argument << "', which is not registered";
  }
  EXPECT_EQ(SceneManager::NameOf(lh::kFirstBattleSceneIndex), lh::kFirstBattleSceneName);
}

// ---- a player's clicks ---------------------------------------------------------------------

using test::SceneFlowTest;

TEST_F(SceneFlowTest, FromTheTitleToABattleAndBackByClicking) {
  FirstLaunch();
  eng::LogCapture log;
  world().LoadSceneNow(lh::kTitleSceneIndex);
  Step(2);
  eng::Ref<lh::DataManager> titleData(lh::DataManager::Instance());
  ASSERT_TRUE(titleData);

  // The splash covers the title; the consent popup comes 3 s on and opens the consent screen 2 s later.
  ASSERT_TRUE(Ui("Splash")->activeSelf());
  Tap(ScreenPoint("StartButton"));
  EXPECT_EQ(SceneName(), "Start");  // the splash takes the tap
  StepSeconds(3);
  EXPECT_TRUE(Ui("Splash/policy")->activeSelf());
  StepSeconds(2);
  ASSERT_EQ(SceneName(), "Policy");
  Click("PolicyScreen/Paper/RefuseButton");
  EXPECT_EQ(SceneName(), "Policy");
  Click("PolicyScreen/Paper/AgreeButton");
  ASSERT_EQ(SceneName(), "Home");
  EXPECT_EQ(lh::DataManager::Instance(), titleData.Get());  // carried over from the title

  // The rewards screen's first start: the sign-in opens by itself; today's cell pays 5 coins.
  Step();
  ASSERT_NE(Rewards("签到"), nullptr);
  ASSERT_TRUE(Rewards("签到")->activeSelf());
  EXPECT_EQ(RewardsLabel("主页/体力/Text"), "10");
  ClickRewards("签到/主签到/Day1/guang");
  ClickRewards("签到/领取/单倍领取");
  EXPECT_EQ(RewardsLabel("主页/金币/Text"), "5");
  ClickRewards("签到/签到成功/确定");
  EXPECT_FALSE(Rewards("签到")->activeSelf());
  EXPECT_EQ(eng::PlayerPrefs::GetInt("Coin"), 5);
  // The service pages asked the host whether they apply.
  for (const char* request : {"SetPolicy", "SetMoreGame", "SetZhuXiao", "SetEmail"})
    EXPECT_EQ(host.Count(request), 1u) << request;

  ASSERT_NE(Ui("SettingsBoard/Slider_BGM"), nullptr);
  Click("SettingsBoard/VideoButton");  // headless: the page is logged, not opened
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, std::string("not opening ") + lh::kVideoPageAddress));
  EXPECT_EQ(SceneName(), "Home");

  host.Clear();
  Click("StartBlock/StartButton");
  ASSERT_EQ(SceneName(), "1");  // no "Level" stored: the first level
  ASSERT_NE(lh::GameManager::Instance(), nullptr);
  Step();
  EXPECT_FALSE(Rewards("主页")->activeSelf());  // the rewards bar stays on the menu
  EXPECT_TRUE(host.calls.empty());              // a battle starts without an advert
  eng::AudioSource& music = *Panels().bgm;
  EXPECT_TRUE(music.isPlaying());
  Step(60);

  Click("PauseButton");
  EXPECT_TRUE(Ui("SettingPanel")->activeSelf());
  EXPECT_EQ(world().timeScale(), 0);
  EXPECT_FALSE(music.isPlaying());
  Click("SettingPanel/Board/ResumeButton");
  EXPECT_FALSE(Ui("SettingPanel")->activeSelf());
  EXPECT_EQ(world().timeScale(), 1);
  EXPECT_TRUE(music.isPlaying());

  LetAnEnemyThrough();
  ASSERT_TRUE(Ui("GameOverPanel")->activeSelf());
  EXPECT_EQ(world().timeScale(), 0);
  EXPECT_EQ(Panels().bc->text(), "0");  // the battle ended in wave 1
  EXPECT_EQ(Panels().score->text(), std::to_string(lh::GameManager::Instance()->gameScore));
  EXPECT_EQ(host.Methods(), std::vector<std::string>{"ShowAD_YS"});  // the game over's advert
  // The pause button lies under the game-over panel's cover now.
  Click("PauseButton");
  EXPECT_FALSE(Ui("SettingPanel")->activeSelf());

  eng::Ref<lh::GameManager> first(lh::GameManager::Instance());
  Click("GameOverPanel/Board/RestartButton");
  EXPECT_FALSE(first);  // a new battle
  ASSERT_EQ(SceneName(), "1");
  EXPECT_EQ(world().timeScale(), 1);
  EXPECT_FALSE(Ui("GameOverPanel")->activeSelf());
  EXPECT_EQ(lh::GameManager::Instance()->currentGameLevel, 1);

  LetAnEnemyThrough();
  ASSERT_TRUE(Ui("GameOverPanel")->activeSelf());
  EXPECT_EQ(host.Methods(), (std::vector<std::string>{"ShowAD_YS", "ShowJLVideo"}));  // by turns
  Click("GameOverPanel/Board/MenuButton");
  ASSERT_EQ(SceneName(), "Start");
  EXPECT_EQ(world().timeScale(), 1);
  EXPECT_FALSE(titleData);  // the carried-over one went; the title's own took over
  ASSERT_NE(lh::DataManager::Instance(), nullptr);
  EXPECT_EQ(world().FindObjectsOfType<lh::DataManager>().size(), 1u);

  // Back on the title in the same process: the splash is gone at once and the start button works.
  Step();
  EXPECT_FALSE(Ui("Splash")->activeSelf());
  Click("StartButton");
  EXPECT_EQ(SceneName(), "Home");
  Step();
  EXPECT_EQ(world().FindObjectsOfType<lh::AdMore>().size(), 1u);
  EXPECT_FALSE(Rewards("签到")->activeSelf());  // the sign-in opens by itself once per process
  EXPECT_TRUE(Rewards("主页")->activeSelf());
  EXPECT_EQ(RewardsLabel("主页/金币/Text"), "5");
  for (const eng::LogEntry& e : log.Entries())
    if (e.level != eng::LogLevel::Info) ADD_FAILURE() << e.text;
}

TEST_F(SceneFlowTest, EscPausesAndResumesTheBattle) {
  world().LoadSceneNow(lh::kFirstBattleSceneIndex);
  Step(2);
  auto& keys = world().Service<eng::KeyboardService>();
  keys.Press(eng::Key::Escape);
  Step();
  EXPECT_TRUE(Ui("SettingPanel")->activeSelf());
  EXPECT_EQ(world().timeScale(), 0);
  keys.Release(eng::Key::Escape);
  keys.Press(eng::Key::Escape);
  Step();
  EXPECT_FALSE(Ui("SettingPanel")->activeSelf());
  EXPECT_EQ(world().timeScale(), 1);
}

TEST_F(SceneFlowTest, TheMenusSlidersAndTheBattlesPanelShareTheStoredVolumes) {
  world().LoadSceneNow(lh::kMenuSceneIndex);
  Step(2);
  // Dragging the music slider to its left end stores 0; the battle's panel then starts there.
  eng::GameObject* slider = Ui("SettingsBoard/Slider_BGM");
  ASSERT_NE(slider, nullptr);
  eng::Canvas* canvas = world().Find("Canvas_BUTTON")->GetComponent<eng::Canvas>();
  eng::Vec3 corners[4];
  slider->GetComponent<eng::RectTransform>()->GetWorldCorners(corners);
  const eng::Vec2 corner = eng::RectTransformUtility::WorldToScreenPoint(canvas->worldCamera(), corners[0]);
  auto& input = world().Service<eng::InputService>();
  input.Press({corner.x + 20, corner.y + 24});
  Step();
  input.MoveTo({corner.x - 60, corner.y + 24});  // dragged past its end
  Step();
  input.Release({corner.x - 60, corner.y + 24});
  Step();
  EXPECT_FLOAT_EQ(slider->GetComponent<eng::Slider>()->value(), 0.0f);
  EXPECT_FLOAT_EQ(lh::DataManager::Instance()->value_BGM, 0.0f);

  Click("StartBlock/StartButton");
  ASSERT_EQ(SceneName(), "1");
  EXPECT_FLOAT_EQ(Panels().slider_bgm->value(), 0.0f);
  EXPECT_FLOAT_EQ(Panels().bgm->volume(), 0.0f);
}

}  // namespace
