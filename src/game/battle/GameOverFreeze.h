#pragma once
// Stands in for the game-over panel: when an enemy reaches the game-over line the battle freezes
// (time scale 0) and the waves survived and the score are written to the log.

#include "engine/core/component.h"

namespace lh {

class VoidEventChannel;

class GameOverFreeze : public eng::Component {
 public:
  /// The game-over channel (the data asset the enemy templates broadcast on).
  VoidEventChannel* eventChannel_GameOver = nullptr;

  /// The channel's listener.
  void OnGameOver();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lh
