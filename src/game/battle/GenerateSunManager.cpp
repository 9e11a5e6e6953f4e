/*
 * Game time adds up each frame until it reaches the current interval; then a sun is released from
 * the pool at a random point and the next interval is drawn. The bounds for that draw come from
 * the level row, read in Start and again when the wave channel fires while the component is
 * enabled.
 */
#include "game/battle/GenerateSunManager.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/battle/Controller_Sun.h"
#include "game/battle/GameManager.h"
#include "game/data/GameLevel/SOData_GameLevelData.h"
#include "game/framework/EventChannels.h"
#include "game/framework/ObjectPoolManager.h"

namespace lh {

void GenerateSunManager::OnEnable() {
  if (evnet_UpdateSunGenerateData)
    evnet_UpdateSunGenerateData->Delegate += {this, &GenerateSunManager::UpdateGameLevelData};
}

void GenerateSunManager::OnDisable() {
  if (evnet_UpdateSunGenerateData)
    evnet_UpdateSunGenerateData->Delegate -= {this, &GenerateSunManager::UpdateGameLevelData};
}

void GenerateSunManager::Start() { UpdateGameLevelData(); }

void GenerateSunManager::Update() { GeneratingSun(); }

void GenerateSunManager::UpdateGameLevelData() {
  GameManager* gm = GameManager::Instance();
  if (!soData_GameLevelData || !gm) return;
  if (const GameLevalData* row = soData_GameLevelData->Find(gm->currentGameLevel)) {
    minGenerateSun = row->minGenerateSun;
    maxGenerateSun = row->maxGenerateSun;
  }
}

void GenerateSunManager::GeneratingSun() {
  currentTime += eng::Time::deltaTime();
  if (currentTime < maxTime) return;
  // A failed release still restarts the timer below, so the next try comes one interval later, not
  // on the next frame.
  if (eng::GameObject* sun = ObjectPoolManager::Release(sunPrefab, RandomGenerateRange()))
    if (auto* controller = sun->GetComponent<Controller_Sun>()) controller->isSkySun = true;
  // The excess is dropped: an interval of 5 s reached at 5.02 s restarts at 0, not at 0.02.
  currentTime = 0;
  maxTime = eng::Random::Range(minGenerateSun, maxGenerateSun);
}

eng::Vec3 GenerateSunManager::RandomGenerateRange() {
  float x = eng::Random::Range(minGenerateRange.x, maxGenerateRange.x);
  float y = eng::Random::Range(minGenerateRange.y, maxGenerateRange.y);
  return {x, y, -5};
}

}  // namespace lh
