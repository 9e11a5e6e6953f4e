#pragma once
// A battle's panels in a scene of their own (so that restart and back-to-title really load scenes):
// "Manager_Data", a GameManager, the settings, game-over and hint panels, the volume sliders, the
// battle music and UI_GameOver on a test game-over channel. Probes on the panels write every show
// and hide into a journal with the time scale and the music's state at that moment.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/battle/GameManager.h"
#include "game/framework/DataManager.h"
#include "game/framework/EventChannels.h"
#include "game/framework/SceneList.h"
#include "game/menus/UI_GameOver.h"
#include "game/prefabs/ManagerDataPrefab.h"
#include "support/recorder.h"

namespace test {

inline constexpr int kPanelSceneIndex = 900;
inline constexpr float kSceneMusic = 0.5f;  // the sliders' and the music's values in the scene

inline lh::VoidEventChannel& PanelGameOverChannel() {
  static lh::VoidEventChannel channel;
  return channel;
}

inline Journal& PanelJournal() {
  static Journal j;
  return j;
}

class PanelProbe : public eng::Component {
 public:
  explicit PanelProbe(std::string name) : name_(std::move(name)) {}
  void OnEnable() override { PanelJournal().Add(name_ + ".show" + State()); }
  void OnDisable() override { PanelJournal().Add(name_ + ".hide" + State()); }

 private:
  std::string State() const {
    const lh::UI_GameOver* ui = gameObject().world().FindObjectOfType<lh::UI_GameOver>();
    const eng::AudioSource* music = ui ? ui->bgm.Get() : nullptr;
    return std::string("@ts") + (gameObject().world().timeScale() == 0 ? "0" : "1") +
           (music && music->isPlaying() ? "+music" : "");
  }
  std::string name_;
};

inline eng::GameObject& Panel(eng::World& w, const std::string& name) {
  eng::GameObject& go = w.CreateGameObject(name);
  go.AddComponent<PanelProbe>(name);
  go.SetActive(false);
  return go;
}

inline eng::Text& TextObject(eng::World& w, const std::string& name) {
  return w.CreateGameObject(name).AddComponent<eng::Text>("-");
}

inline eng::Slider& SliderObject(eng::World& w, const std::string& name) {
  auto& s = w.CreateGameObject(name).AddComponent<eng::Slider>();
  s.SetValueWithoutNotify(kSceneMusic);
  return s;
}

inline void BuildPanelScene(eng::World& w) {
  if (!lh::DataManager::Instance()) w.Instantiate(*eng::Prefabs::Load("Prefabs/Manager/Manager_Data"));
  w.CreateGameObject("GameManager").AddComponent<lh::GameManager>();
  auto& ui = w.CreateGameObject("Panels").AddComponent<lh::UI_GameOver>();
  ui.eventChannel_GameOver = &PanelGameOverChannel();
  ui.settingPanel.Reset(&Panel(w, "settings"));
  ui.panelGameOver.Reset(&Panel(w, "over"));
  ui.bc.Reset(&TextObject(w, "bc"));
  ui.score.Reset(&TextObject(w, "score"));
  ui.bestScore.Reset(&TextObject(w, "bestScore"));
  ui.bestWave.Reset(&TextObject(w, "bestWave"));
  ui.slider_bgm.Reset(&SliderObject(w, "slider_bgm"));
  ui.slider_sfx.Reset(&SliderObject(w, "slider_sfx"));
  ui.bgm.Reset(&lh::AddMusic(w.CreateGameObject("BGM"), lh::kBattleMusic, kSceneMusic));
  ui.levelName = "T";
  Panel(w, "hint");
}

/// The panel scene, opened; and a stand-in title scene at build index 0 with its own "Manager_Data".
struct PanelWorld {
  eng::World world;

  PanelWorld() {
    lh::RegisterManagerDataPrefab();
    eng::SceneManager::Register(kPanelSceneIndex, "PanelTest", BuildPanelScene);
    eng::SceneManager::Register(lh::kTitleSceneIndex, lh::kTitleSceneName, [](eng::World& w) {
      w.Instantiate(*eng::Prefabs::Load("Prefabs/Manager/Manager_Data"));
      w.CreateGameObject("TitleMarker");
    });
    PanelJournal().Clear();
    world.LoadSceneNow(kPanelSceneIndex);
  }
  void Step(int frames = 1, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) world.Step(dt);
  }

  lh::UI_GameOver& ui() const { return *world.FindObjectOfType<lh::UI_GameOver>(); }
  lh::GameManager& gm() const { return *lh::GameManager::Instance(); }
  eng::AudioSource& music() const { return *ui().bgm; }
  /// A root object by name, active or not.
  eng::GameObject* Object(const std::string& name) const {
    for (eng::GameObject* go : world.Roots())
      if (go->name() == name) return go;
    return nullptr;
  }
  bool Shown(const std::string& name) const { return Object(name) && Object(name)->activeSelf(); }
  std::string Text(const char* name) const { return world.Find(name)->GetComponent<eng::Text>()->text(); }
};

}  // namespace test
