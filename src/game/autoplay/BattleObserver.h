#pragma once
// Counts what happens in a battle, watching it after every frame without changing it: the enemies
// sent and killed (by kind and by the wave that sent them), the heroes placed, lost and shovelled,
// the sun collected, and the wave, score and game time at the end. The balance simulator writes
// one row of these per battle.

#include <array>
#include <vector>

#include "engine/core/handle.h"
#include "game/autoplay/PoolView.h"
#include "game/battle/BattleLayout.h"
#include "game/framework/StateMachine_Easy.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace lh {

class Controller_Enemy;
class Controller_Hero;
class Controller_Sun;
class GameManager;
class PlacementGrid;

/// One wave: the enemies it sent (and of them, killed, whenever that was), and the heroes that
/// died while it was the wave on the counter.
struct WaveTally {
  int sent = 0, killed = 0;
  /// Their full health together (the enemy table's), sent and killed.
  double healthSent = 0, healthKilled = 0;
  int heroesLost = 0;
};

struct BattleStats {
  /// Waves survived as the game-over panel counts them: the wave number less one.
  int wavesSurvived = 0;
  int score = 0;
  /// Sun that reached the counter from pressed suns (25 each).
  int sunCollected = 0;
  int heroesPlaced = 0;
  /// Heroes that died.
  int heroesLost = 0;
  /// Heroes taken away with the shovel.
  int heroesRemoved = 0;
  /// Enemies killed, by `EnemyType` value.
  std::array<int, 7> kills{};
  double gameSeconds = 0;
  unsigned long long frames = 0;
  bool gameOver = false;
  /// Index 0 is wave 1.
  std::vector<WaveTally> waves;
};

class BattleObserver {
 public:
  /// Finds the battle's cells and pools; false while there is no battle (call after its first
  /// frame).
  bool Bind(eng::World& world);
  /// Looks at the battle after a frame.
  void AfterFrame();
  const BattleStats& stats() const { return stats_; }

 private:
  struct EnemyWatch {
    bool active = false;
    bool dying = false;
    int wave = 1;       ///< the wave that sent this life
    double health = 0;  ///< this kind's full health from the table
  };
  struct CellWatch {
    eng::ObjectId hero;  ///< the hero seen on the cell last frame
    Controller_Hero* controller = nullptr;
    bool dying = false;
  };
  WaveTally& Wave(int wave);
  /// Collects, pool by pool in the pools' order, the copies active now or after the last frame
  /// (`reshaped`: the hierarchy changed since the last look).
  void CollectActiveEnemies(bool reshaped);

  eng::World* world_ = nullptr;
  eng::Ref<GameManager> gm_;
  std::vector<PoolView<Controller_Enemy>> enemyPools_;
  std::vector<std::vector<EnemyWatch>> enemyWatch_;
  /// A copy that was active after the last frame (or is now), with what is read of it each frame.
  struct ActiveEnemy {
    const Controller_Enemy* enemy;
    const eng::GameObject* object;
    EnemyWatch* watch;
  };
  std::vector<ActiveEnemy> enemyActive_;
  PoolView<Controller_Sun> sunPool_;
  std::vector<bool> sunMoving_;
  std::vector<std::size_t> sunActive_;
  // The world's hierarchy and activity counts after the last frame: while both stand, no copy
  // came out of its pool or went back, and only the active ones need a look.
  unsigned long long seenHierarchy_ = 0, seenActivity_ = 0;
  bool seen_ = false;
  // The cells stand for the whole battle; the first one's handle tells whether it still runs.
  static constexpr std::size_t kCells = std::size_t{layout::kRows} * layout::kColumns;
  std::array<PlacementGrid*, kCells> cells_{};
  eng::Ref<PlacementGrid> cellsOwner_;
  std::array<CellWatch, kCells> cellWatch_{};
  /// The standing heroes' states, as of the last look at every cell (made when the hierarchy count
  /// moves), and whether each was dying after the last frame.
  struct HeldCell {
    const State_Easy* state;
    CellWatch* watch;
  };
  std::vector<HeldCell> heldCells_;
  int lastWave_ = 1;
  BattleStats stats_;
};

}  // namespace lh
