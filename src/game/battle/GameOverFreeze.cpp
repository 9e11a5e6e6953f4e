/*
 * Listens to the game-over channel while enabled, and on a broadcast stops game time and logs the
 * result. The channel must be set before enabling, since OnEnable is where it subscribes.
 */
#include "game/battle/GameOverFreeze.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/battle/GameManager.h"
#include "game/framework/EventChannels.h"

namespace lh {

void GameOverFreeze::OnEnable() {
  if (eventChannel_GameOver) eventChannel_GameOver->Delegate += {this, &GameOverFreeze::OnGameOver};
}

void GameOverFreeze::OnDisable() {
  if (eventChannel_GameOver) eventChannel_GameOver->Delegate -= {this, &GameOverFreeze::OnGameOver};
}

void GameOverFreeze::OnGameOver() {
  gameObject().world().SetTimeScale(0);
  const GameManager* gm = GameManager::Instance();
  // The current wave is unfinished and does not count: losing in wave 4 logs 3.
  const int waves = gm ? gm->currentGameLevel - 1 : 0;
  const int score = gm ? gm->gameScore : 0;
  eng::Log::Info("Game over: survived " + std::to_string(waves) + " waves, score " + std::to_string(score));
}

}  // namespace lh
