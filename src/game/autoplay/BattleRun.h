#pragma once
// One battle played to its end without a window, for the balance simulator, its benchmark and the
// tests: a fresh world with the given seed opens the battle scene, the bot of a strategy plays it,
// and the observer counts what happened, until an enemy reaches the game-over line (or, as a
// safety stop for a battle that no longer ends, the game-time limit).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/pool_census.h"

#include "game/autoplay/BattleObserver.h"

namespace lh {

struct BattleSetup {
  /// Build index of the battle scene (registered by the caller).
  int scene = 0;
  std::uint64_t seed = 1;
  /// The bot's strategy (AutoplayBot::Make); empty: nobody plays.
  std::string strategy;
  float dt = 1.0f / 60.0f;
  /// Game seconds after which a battle that is still going is stopped.
  double maxGameSeconds = 4 * 3600;
};

struct BattleOutcome {
  BattleStats stats;
  /// The battle's state hash at the end (BattleStateHash).
  std::uint64_t hash = 0;
  /// Stopped at the time limit rather than by a game over.
  bool stoppedAtLimit = false;
  /// False when the strategy is unknown or the scene built no battle (nothing was played).
  bool played = false;
  /// The battle's pools at the end, each with the most copies it held, and the most objects alive.
  std::vector<eng::PoolCensus::Pool> pools;
  std::size_t peakObjects = 0;
};

/// Plays the battle of `setup` from its first frame to its end.
BattleOutcome RunBattle(const BattleSetup& setup);

}  // namespace lh
