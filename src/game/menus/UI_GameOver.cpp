/*
 * Moves the battle between running, paused and over by setting the world's time scale together
 * with the panel that belongs to each state. Start copies the stored volumes into the sliders and
 * the music, and the slider handlers write later changes back to DataManager. GameOver takes its
 * numbers from GameManager. REgame and GameBackMianMeun set the scale back to 1 before they load a
 * scene.
 */
#include "game/menus/UI_GameOver.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/battle/GameManager.h"
#include "game/framework/DataManager.h"
#include "game/framework/EventChannels.h"
#include "game/framework/SceneList.h"
#include "game/framework/System_Audio_SFX.h"
#include "game/menus/BestResults.h"

namespace lh {

// OnDisable removes the same object and method pair that is added here, so the channel calls this
// component only between the two. The two must be changed together.
void UI_GameOver::OnEnable() {
  if (eventChannel_GameOver) eventChannel_GameOver->Delegate += {this, &UI_GameOver::GameOver};
}

void UI_GameOver::OnDisable() {
  if (eventChannel_GameOver) eventChannel_GameOver->Delegate -= {this, &UI_GameOver::GameOver};
}

void UI_GameOver::Start() {
  // A battle always starts running, whatever the scene before left behind.
  gameObject().world().SetTimeScale(1);
  if (const DataManager* data = DataManager::Instance()) {
    if (eng::Slider* s = slider_bgm.Get()) s->SetValue(data->value_BGM);
    if (eng::Slider* s = slider_sfx.Get()) s->SetValue(data->value_SFX);
    if (eng::AudioSource* music = bgm.Get()) music->SetVolume(data->value_BGM);
  } else {
    eng::Log::Warning("UI_GameOver: no DataManager; the volume sliders keep their scene positions");
  }
  // After the values above, so that setting them calls no handler.
  if (eng::Slider* s = slider_sfx.Get()) s->onValueChanged.AddListener(*this, [this](float v) { OnSfxChanged(v); });
  if (eng::Slider* s = slider_bgm.Get()) s->onValueChanged.AddListener(*this, [this](float v) { OnBgmChanged(v); });
}

void UI_GameOver::OnSfxChanged(float v) {
  if (System_Audio_SFX* sfx = System_Audio_SFX::Instance()) sfx->SetSFX_Volume(v);
  // Stored as well as applied, so that the next battle's Start puts the slider back at this value.
  if (DataManager* data = DataManager::Instance()) data->value_SFX = v;
}

void UI_GameOver::OnBgmChanged(float v) {
  if (DataManager* data = DataManager::Instance()) data->value_BGM = v;
  if (eng::AudioSource* music = bgm.Get()) music->SetVolume(v);
}

void UI_GameOver::GameOver() {
  gameObject().world().SetTimeScale(0);
  const GameManager* gm = GameManager::Instance();
  if (!gm) eng::Log::Warning("UI_GameOver: no GameManager; the game-over panel shows no result");
  // The wave still being fought is not counted: with currentGameLevel at 6 the panel shows 5.
  const int waves = gm ? gm->currentGameLevel - 1 : 0;
  const int points = gm ? gm->gameScore : 0;
  if (eng::Text* t = bc.Get()) t->SetText(std::to_string(waves));
  if (eng::Text* t = score.Get()) t->SetText(std::to_string(points));
  if (!levelName.empty()) {
    // The labels show what RecordBestResult returns, not this battle's own numbers. A repeated
    // broadcast comes through here again.
    const BestResult best = RecordBestResult(levelName, waves, points);
    if (eng::Text* t = bestScore.Get()) t->SetText(std::to_string(best.score));
    if (eng::Text* t = bestWave.Get()) t->SetText(std::to_string(best.wave));
  }
  if (eng::GameObject* panel = panelGameOver.Get()) panel->SetActive(true);
}

void UI_GameOver::REgame() {
  gameObject().world().SetTimeScale(1);
  eng::SceneManager::LoadScene(eng::SceneManager::ActiveSceneIndex());
}

void UI_GameOver::GameExit() { gameObject().world().RequestQuit(); }

// ShowTiShi and UI_DesktopPause call this too. A second call while paused leaves the same state:
// panel shown, scale 0, music stopped.
void UI_GameOver::GameP() {
  if (eng::GameObject* panel = settingPanel.Get()) panel->SetActive(true);
  gameObject().world().SetTimeScale(0);
  if (eng::AudioSource* music = bgm.Get()) music->Stop();
}

void UI_GameOver::GameX() {
  if (eng::GameObject* panel = settingPanel.Get()) panel->SetActive(false);
  gameObject().world().SetTimeScale(1);
  if (eng::AudioSource* music = bgm.Get()) music->Play();
}

void UI_GameOver::GameBackMianMeun() {
  eng::World& world = gameObject().world();
  world.SetTimeScale(1);
  // The title scene holds its own "Manager_Data", which takes over from the carried-over one.
  if (eng::GameObject* data = world.Find("Manager_Data")) world.Destroy(data);
  eng::SceneManager::LoadScene(kTitleSceneIndex);
}

}  // namespace lh
