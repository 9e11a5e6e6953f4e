// The menu's sliders and link button, and the level entry.
#include "game/menus/UI_MainMenu.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/framework/DataManager.h"
#include "game/framework/System_Audio_SFX.h"
#include "game/menus/homeSrc.h"
#include "game/prefabs/ManagerDataPrefab.h"

namespace {

// Runs the title menu against a small hand-built scene and the start-game entry against bare
// worlds. The fixture creates the manager objects first, then the music, the menu and the controls
// the menu refers to, and the tests step one frame before they move a slider or press the link.
// Results are read back from the shared DataManager, the audio sources and the captured log. The
// level test needs no menu: it varies the stored level and the registered scenes and checks which
// build index is active after one frame.
struct MenuWorld {
  eng::World world;
  lh::UI_MainMenu* menu = nullptr;
  eng::AudioSource* music = nullptr;

  MenuWorld() {
    lh::RegisterManagerDataPrefab();
    world.BeginConstruction();
    world.Instantiate(*eng::Prefabs::Load("Prefabs/Manager/Manager_Data"));
    music = &lh::AddMusic(world.CreateGameObject("BGM"), lh::kMenuMusic, 0.5f);
    menu = &world.CreateGameObject("Menu").AddComponent<lh::UI_MainMenu>();
    for (auto* slider : {&menu->slider_bgm, &menu->slider_sfx}) {
      auto& s = world.CreateGameObject("Slider").AddComponent<eng::Slider>();
      s.SetValueWithoutNotify(0.5f);  // the scene's position
      slider->Reset(&s);
    }
    menu->sl.Reset(&world.CreateGameObject("Link").AddComponent<eng::Button>());
    menu->videoPageAddress = "https://example.org/videos";
    world.EndConstruction();
  }
  void Step() { world.Step(1.0f / 60.0f); }
  // Reads the last entry of the effects list, so the manager prefab must be instantiated and the
  // list must not be empty.
  static float EffectsVolume() { return lh::System_Audio_SFX::Instance()->SfxList().back().audio->volume(); }
};

TEST(UI_MainMenu, SlidersKeepTheirScenePlacesAndEffectsAreSetWhileMusicIsOnlyStored) {
  MenuWorld m;
  lh::DataManager& data = *lh::DataManager::Instance();
  // 0.2 and 0.3 differ from each other and from the scene's 0.5, so a copied or swapped value
  // would show after the step.
  data.value_BGM = 0.2f;  // as a battle left them
  data.value_SFX = 0.3f;
  m.Step();
  EXPECT_FLOAT_EQ(m.menu->slider_bgm->value(), 0.5f);  // not set from the stored values
  EXPECT_FLOAT_EQ(m.menu->slider_sfx->value(), 0.5f);

  m.menu->slider_sfx->SetValue(0.9f);
  EXPECT_FLOAT_EQ(MenuWorld::EffectsVolume(), 0.9f);
  EXPECT_FLOAT_EQ(data.value_SFX, 0.9f);
  m.menu->slider_bgm->SetValue(0.1f);
  EXPECT_FLOAT_EQ(data.value_BGM, 0.1f);
  EXPECT_FLOAT_EQ(m.music->volume(), 0.5f);  // this component sets no music volume
  EXPECT_FLOAT_EQ(MenuWorld::EffectsVolume(), 0.9f);
}

TEST(UI_MainMenu, TheLinkButtonOpensTheVideoPageAndNothingButHttps) {
  MenuWorld m;
  m.Step();
  eng::LogCapture log;
  m.menu->sl->onClick.Invoke();  // the tests run headless: the page is logged, not opened
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "not opening https://example.org/videos"));
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0u);

  // Without this the first press's "not opening" line would still be there and fail the check
  // below.
  log.Clear();
  // The address changes after the menu has started, so the second press must read it anew.
  m.menu->videoPageAddress = "http://example.org/videos";
  m.menu->sl->onClick.Invoke();
  EXPECT_FALSE(log.Contains(eng::LogLevel::Info, "not opening"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "the video page 'http://example.org/videos' is not opened"));
}

TEST(homeSrc, StartGameOpensTheSceneNamedAfterTheStoredLevelPlusOne) {
  // Name "1" sits at build index 3, so opening by number instead of by name would fail.
  eng::SceneManager::Register(3, "1", [](eng::World& w) { w.CreateGameObject("Level1"); });
  struct Case {
    const char* name;
    bool stored;
    int level;
    bool sceneFiveBuilt;
    int opens;          // build index after the frame (-1: the menu stays)
    const char* error;  // logged when the scene does not exist
  };
  // The order matters: scene "5" stays registered once a case has added it, so the case without it
  // must come before the others. The last case expects 2147483647 + 1 = 2147483648, a sum that
  // does not fit a 32-bit int.
  const Case cases[] = {
      {"fresh installation", false, 0, false, 3, nullptr},
      {"level 4 stored, no scene 5", true, 4, false, -1, "Scene '5' is not registered"},
      {"level 4 stored", true, 4, true, 7, nullptr},
      {"the largest int", true, INT_MAX, true, -1, "Scene '2147483648' is not registered"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.sceneFiveBuilt) eng::SceneManager::Register(7, "5", [](eng::World& w) { w.CreateGameObject("Level5"); });
    ASSERT_EQ(eng::SceneManager::Has("5"), c.sceneFiveBuilt);
    eng::PlayerPrefs::DeleteKey(lh::kLevelKey);
    if (c.stored) eng::PlayerPrefs::SetInt(lh::kLevelKey, c.level);
    eng::World world;
    auto& entry = world.CreateGameObject("Start").AddComponent<lh::homeSrc>();
    eng::LogCapture log;
    entry.开始游戏();
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(world.activeSceneIndex(), c.opens);
    if (c.error)
      EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.error));
    else
      EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
    // The fallback -1 tells a missing key from a stored level 0.
    EXPECT_EQ(eng::PlayerPrefs::GetInt(lh::kLevelKey, -1), c.stored ? c.level : -1);  // read, never written
  }
  eng::PlayerPrefs::DeleteKey(lh::kLevelKey);
}

}  // namespace
