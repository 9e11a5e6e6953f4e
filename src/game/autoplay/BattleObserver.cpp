#include "game/autoplay/BattleObserver.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/battle/Controller_Sun.h"
#include "game/battle/GameManager.h"
#include "game/cards/PlacementGrid.h"
#include "game/data/GameData.h"
#include "game/enemies/Controller_Enemy.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/heroes/Controller_Hero.h"

namespace lh {

bool BattleObserver::Bind(eng::World& world) {
  world_ = &world;
  GameManager* gm = GameManager::Instance();
  auto* pools = world.FindObjectOfType<ObjectPoolManager>();
  if (!gm || !pools) return false;
  gm_.Reset(gm);
  for (int r = 0; r < layout::kRows; ++r)
    for (int c = 0; c < layout::kColumns; ++c) {
      eng::GameObject* cell = world.Find("Cell_" + std::to_string(r) + "_" + std::to_string(c));
      PlacementGrid* grid = cell ? cell->GetComponent<PlacementGrid>() : nullptr;
      if (!grid) return false;
      cells_[static_cast<std::size_t>(r) * layout::kColumns + static_cast<std::size_t>(c)] = grid;
    }
  enemyPools_.clear();
  for (const ObjectPool& pool : pools->enemy) {
    enemyPools_.emplace_back();
    if (!enemyPools_.back().Bind(world, pool.Prefab())) enemyPools_.pop_back();
  }
  enemyWatch_.assign(enemyPools_.size(), {});
  enemyActive_.clear();
  sunMoving_.clear();
  sunActive_.clear();
  seen_ = false;
  bool haveSuns = false;
  for (const ObjectPool& pool : pools->vfx)
    if (!haveSuns) haveSuns = sunPool_.Bind(world, pool.Prefab());
  lastWave_ = gm->currentGameLevel;
  stats_ = BattleStats{};
  cellWatch_ = {};
  heldCells_.clear();
  heldCells_.reserve(kCells);
  cellsOwner_.Reset(cells_[0]);
  return true;
}

WaveTally& BattleObserver::Wave(int wave) {
  const auto i = static_cast<std::size_t>(wave < 1 ? 0 : wave - 1);
  if (stats_.waves.size() <= i) stats_.waves.resize(i + 1);
  return stats_.waves[i];
}

void BattleObserver::CollectActiveEnemies(bool reshaped) {
  enemyActive_.clear();
  if (reshaped) {
    // The pools' copies are the same while the hierarchy stands; room for all of them, so that
    // the list grows only as a pool grows.
    std::size_t all = 0;
    for (PoolView<Controller_Enemy>& pool : enemyPools_) all += pool.Copies().size();
    enemyActive_.reserve(all);
  }
  for (std::size_t p = 0; p < enemyPools_.size(); ++p) {
    const auto& copies = enemyPools_[p].LastCopies();
    std::vector<EnemyWatch>& watches = enemyWatch_[p];
    if (watches.size() < copies.size()) watches.resize(copies.size());
    // Plain pointers: the list grown below cannot move the copies or their watches.
    Controller_Enemy* const* copy = copies.data();
    EnemyWatch* watch = watches.data();
    const std::size_t n = copies.size();
    for (std::size_t i = 0; i < n; ++i) {
      const eng::GameObject& go = copy[i]->gameObject();
      if (go.activeInHierarchy() || watch[i].active) enemyActive_.push_back({copy[i], &go, &watch[i]});
    }
  }
}

void BattleObserver::AfterFrame() {
  GameManager* gm = gm_.Get();
  if (!gm || !world_ || !cellsOwner_) return;  // the battle is gone (its cells with it)

  // Enemies: a life begins when a copy comes out of its pool (or, handed out again in the frame
  // it went back, when it stops dying); it is a kill when it starts to die. A life belongs to
  // the wave that was running when the frame began: the wave number goes up right after the
  // wave's last group has come. Copies at rest before and after the frame have nothing to tell,
  // and one can come out only as the activity count moves.
  const unsigned long long hierarchy = world_->hierarchyEpoch(), activity = world_->activityEpoch();
  // A hero comes only as it is made and goes only as it is freed (freeing its cell as it goes),
  // and both move the hierarchy count.
  const bool reshaped = !seen_ || hierarchy != seenHierarchy_;
  const bool rescan = reshaped || activity != seenActivity_;
  if (rescan) CollectActiveEnemies(reshaped);
  seen_ = true;
  seenHierarchy_ = hierarchy;
  seenActivity_ = activity;
  ActiveEnemy* const first = enemyActive_.data();
  const std::size_t count = enemyActive_.size();
  std::size_t kept = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const ActiveEnemy a = first[k];
    EnemyWatch& w = *a.watch;
    const bool active = a.object->activeInHierarchy();
    if (active) first[kept++] = a;
    const bool dying = active && a.enemy->state == State_Easy::Die;
    if (active && (!w.active || (w.dying && !dying))) {
      w.wave = lastWave_;
      const EnemyData* row = GameData::Enemies().Find(a.enemy->enemyName);
      w.health = row ? row->health : 0;
      WaveTally& t = Wave(w.wave);
      ++t.sent;
      t.healthSent += w.health;
    }
    if (dying && !w.dying) {
      const auto kind = static_cast<std::size_t>(a.enemy->enemyType);
      if (kind < stats_.kills.size()) ++stats_.kills[kind];
      WaveTally& t = Wave(w.wave);
      ++t.killed;
      t.healthKilled += w.health;
    }
    w.active = active;
    w.dying = dying;
  }
  enemyActive_.resize(kept);

  // Heroes: a new hero on a cell was placed; one that went was lost if it was dying, else
  // shovelled. A hero's cell is taken exactly while the hero stands, so its controller is safe to
  // read while the hierarchy stands; between changes only the standing heroes can change (by
  // starting to die).
  if (reshaped) {
    heldCells_.clear();
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      PlacementGrid* cell = cells_[i];
      CellWatch& w = cellWatch_[i];
      const eng::ObjectId now = cell->isPlacement ? cell->currentHero.owner() : eng::ObjectId{};
      if (!w.hero.IsNull() && !(now == w.hero)) {  // the hero seen last frame has gone
        if (w.dying) {
          ++stats_.heroesLost;
          ++Wave(gm->currentGameLevel).heroesLost;
        } else {
          ++stats_.heroesRemoved;
        }
        w = CellWatch{};
      }
      if (!now.IsNull() && w.hero.IsNull()) {
        eng::GameObject* hero = cell->currentHero.Get();
        if (!hero) continue;
        ++stats_.heroesPlaced;
        w.hero = now;
        w.controller = hero->GetComponent<Controller_Hero>();
      }
      if (w.controller) heldCells_.push_back({&w.controller->state, &w});
    }
  }
  for (const HeldCell& held : heldCells_) held.watch->dying = *held.state == State_Easy::Die;

  // Suns: one that was flying to the counter and stopped has arrived.
  const auto& suns = reshaped ? sunPool_.Copies() : sunPool_.LastCopies();
  if (sunMoving_.size() < suns.size()) sunMoving_.resize(suns.size(), false);
  if (rescan) {
    sunActive_.clear();
    sunActive_.reserve(suns.size());
    for (std::size_t i = 0; i < suns.size(); ++i)
      if (suns[i]->gameObject().activeInHierarchy() || sunMoving_[i]) sunActive_.push_back(i);
  }
  std::size_t keptSuns = 0;
  for (const std::size_t i : sunActive_) {
    Controller_Sun* s = suns[i];
    const bool active = s->gameObject().activeInHierarchy();
    if (active) sunActive_[keptSuns++] = i;
    const bool moving = active && s->GetIsMoving();
    if (sunMoving_[i] && !moving) stats_.sunCollected += Controller_Sun::kSunValue;
    sunMoving_[i] = moving;
  }
  sunActive_.resize(keptSuns);

  lastWave_ = gm->currentGameLevel;
  stats_.wavesSurvived = gm->currentGameLevel - 1;
  stats_.score = gm->gameScore;
  stats_.gameOver = gm->isGameOver;
  stats_.gameSeconds = world_->time();
  stats_.frames = world_->frameCount();
}

}  // namespace lh
