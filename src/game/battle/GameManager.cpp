/*
 * Holds the battle's shared state and passes its changes on to the UI. Balance changes go through
 * SetSunValue, which wakes the registered watchers, while the wave number is a plain field that
 * Update compares with what the counter label last showed. The banner is instead driven by the
 * wave channel, subscribed to between OnEnable and OnDisable.
 */
#include "game/battle/GameManager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/battle/SunValueWatcher.h"
#include "game/cards/RemoveHero.h"
#include "game/cards/SelectHero.h"
#include "game/cards/UI_CardAffordable.h"
#include "game/cards/UI_CardInformation.h"
#include "game/framework/EventChannels.h"

namespace lh {

void GameManager::CurrentSunValue(int value) { SetSunValue(std::clamp(value, 0, kMaxSunValue)); }

void GameManager::SetSunValue(int value) {
  // Writing the same balance wakes nobody, for example adding 25 when already at the maximum.
  if (value == currentSunValue) return;
  currentSunValue = value;
  for (const eng::Ref<SunValueWatcher>& watcher : sunWatchers_)
    if (SunValueWatcher* w = watcher.Get()) w->SunValueChanged();
}

void GameManager::WatchSunValue(SunValueWatcher& watcher) { sunWatchers_.emplace_back(&watcher); }

void GameManager::RE() { eng::SceneManager::LoadScene(eng::SceneManager::ActiveSceneIndex()); }

void GameManager::GameTime(int x) { gameObject().world().SetTimeScale(static_cast<float>(x)); }

void GameManager::UpdateBC() {
  if (eng::GameObject* banner = bctext.Get()) banner->SetActive(true);
  if (eng::Text* text = bc.Get()) text->SetText("第" + std::to_string(currentGameLevel) + "波僵尸");
}

void GameManager::SetScoreLabel(eng::Text* label) { score.Reset(label); }

void GameManager::SetWaveBanner(eng::GameObject* banner, eng::Text* text) {
  bctext.Reset(banner);
  bc.Reset(text);
}

void GameManager::SetWaveCounter(eng::Text* label) { gameBC.Reset(label); }

void GameManager::OnEnable() {
  // The channel must be set before this runs; one set later is not listened to until the next
  // enable.
  if (evnet_UpdateSunGenerateData) evnet_UpdateSunGenerateData->Delegate += {this, &GameManager::UpdateBC};
}

void GameManager::OnDisable() {
  if (evnet_UpdateSunGenerateData) evnet_UpdateSunGenerateData->Delegate -= {this, &GameManager::UpdateBC};
}

void GameManager::Start() { SetSunValue(kStartSunValue); }

void GameManager::Update() {
  eng::Text* label = gameBC.Get();
  // A new label is written even if the wave is unchanged. shownCounter_ is just compared, never
  // dereferenced.
  if (!label || (label == shownCounter_ && currentGameLevel == shownGameLevel_)) return;
  label->SetText("第" + std::to_string(currentGameLevel) + "波");
  shownCounter_ = label;
  shownGameLevel_ = currentGameLevel;
}

}  // namespace lh
