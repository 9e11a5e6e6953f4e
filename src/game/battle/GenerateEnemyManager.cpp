/*
 * Runs the waves as a timer loop: a quiet countdown, then groups of enemies until the wave's group
 * total is reached. Start loads the first level row and its weights; from then on
 * GeneratingCalulate, called each frame, spawns groups and at a wave's end raises the shared wave
 * number in GameManager, loads the next row and broadcasts the change. GeneratingEnemy picks
 * distinct rows, the base class draws the kind of enemy, and PrepareEnemy hands over the wave's
 * weapon values and the row.
 */
#include "game/battle/GenerateEnemyManager.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "game/battle/GameManager.h"
#include "game/data/GameLevel/SOData_GameLevelData.h"
#include "game/enemies/Controller_Enemy.h"
#include "game/framework/EventChannels.h"
#include "game/framework/System_Audio_SFX.h"

namespace lh {

void GenerateEnemyManager::SetSpawnPoints(const std::vector<eng::Transform*>& points) {
  genratedPoints.clear();
  for (eng::Transform* t : points) genratedPoints.emplace_back(t);
  // A group takes each row at most once, so this capacity is enough for usedRows_ to grow without
  // reallocating while spawning.
  usedRows_.reserve(genratedPoints.size());
}

void GenerateEnemyManager::SetProgressBar(eng::Image* bar) { image_JDT.Reset(bar); }

void GenerateEnemyManager::SetProgress(float progress) {
  if (eng::Image* bar = image_JDT.Get()) bar->SetFillAmount(progress);
}

void GenerateEnemyManager::Start() {
  // Set before the first load, which falls back to finalLeve when the wave number is out of range.
  if (soData_GameLevelData) finalLeve = static_cast<int>(soData_GameLevelData->gameLevalDatas.size());
  UpdateGameLevelData();
  ApplyWeights();
}

void GenerateEnemyManager::Update() {
  GeneratingCalulate();
  // The share counts groups, not enemies: 3 of 12 groups fill 0.25. A total of zero shows an empty
  // bar instead of dividing by it.
  if (eng::Image* bar = image_JDT.Get())
    bar->SetFillAmount(totalGenratedNumber > 0
                           ? static_cast<float>(currentGenratedCount) / static_cast<float>(totalGenratedNumber)
                           : 0.0f);
}

void GenerateEnemyManager::UpdateGameLevelData() {
  GameManager* gm = GameManager::Instance();
  if (!soData_GameLevelData || !gm) {
    // Each frame can end a wave when the values stay at zero: said once per cause.
    logOnce_.Warning("GenerateEnemyManager on " + gameObject().name() +
                     (gm ? " has no level table" : " finds no GameManager") + "; the wave values stay");
    return;
  }
  const int n = gm->currentGameLevel;
  // With ten rows in the table, wave 10 and all later waves ask for row 10, so the last level
  // repeats without end.
  if (n >= static_cast<int>(soData_GameLevelData->gameLevalDatas.size()) || n < 0) {
    gameLevel = finalLeve;
    logOnce_.Warning("Current game level is out of range. Defaulting to level 10.");
  } else {
    gameLevel = n;
  }
  const GameLevalData* row = soData_GameLevelData->Find(gameLevel);
  if (!row) return;  // a wave without a row keeps the previous wave's values
  totalGenratedNumber = row->totalGenratedNumber;
  minTime = row->minTime;
  maxTime = row->maxTime;
  minGenratedNumber = row->minGenratedNumber;
  maxGenratedNumber = row->maxGenratedNumber;
  waititingTime = row->waiteTime;
  isHaveWeaponEnemy = row->isHaveWeaponEnemy;
  generateProbability_HaveWeapon = row->generateProbability_HaveWeapon;
  // The table holds the weights as percentages; 25 becomes 0.25.
  enemyType_PT = row->enemyType_PT * 0.01f;
  enemyType_WB = row->enemyType_WB * 0.01f;
  enemyType_DD = row->enemyType_DD * 0.01f;
  enemyType_TT = row->enemyType_TT * 0.01f;
  enemyType_CG = row->enemyType_CG * 0.01f;
  enemyType_GLQ = row->enemyType_GLQ * 0.01f;
  enemyType_JR = row->enemyType_JR * 0.01f;
}

void GenerateEnemyManager::ApplyWeights() {
  const float weights[kWeightSlots] = {enemyType_PT, enemyType_WB,  enemyType_DD, enemyType_TT,
                                       enemyType_CG, enemyType_GLQ, enemyType_JR};
  for (int i = 0; i < kWeightSlots; ++i) ModifyGenerateProbability(i, weights[i]);
}

void GenerateEnemyManager::GeneratingCalulate() {
  const float dt = eng::Time::deltaTime();
  // The frame that uses up the quiet time falls through to the group timer. In the first wave that
  // timer's limit is still 0, so a group of one spawns right away.
  if (!canGenerating) {
    waititingTime -= dt;
    if (waititingTime > 0) return;
    canGenerating = true;
  }
  currentTime_Generating += dt;
  if (currentTime_Generating < maxTime_Generating) return;

  GeneratingEnemy(currentGenratedNumber);
  // Delay and size are drawn for the following group. After a wave's last group they still come
  // from the ending wave's ranges and apply to the first group of the next wave.
  maxTime_Generating = eng::Random::Range(minTime, maxTime);
  currentGenratedNumber = eng::Random::Range(minGenratedNumber, maxGenratedNumber);
  currentTime_Generating = 0;

  ++currentGenratedCount;
  if (currentGenratedCount < totalGenratedNumber) return;

  // Wave end: the next wave's row is loaded before the channel announces it.
  canGenerating = false;
  // Must precede UpdateGameLevelData, which reads this number to choose the row.
  if (GameManager* gm = GameManager::Instance()) ++gm->currentGameLevel;
  currentGenratedCount = 0;
  UpdateGameLevelData();
  ApplyWeights();
  if (evnet_UpdateSunGenerateData) evnet_UpdateSunGenerateData->Broadcast();
  PlaySFX("UI", "下一波");
}

void GenerateEnemyManager::GeneratingEnemy(int count) {
  if (count <= 0) return;
  const int rows = static_cast<int>(genratedPoints.size());
  if (count > rows) {
    // One enemy per row: a bigger group cannot be placed, so it is cut rather than redrawn forever.
    eng::Log::Warning("GenerateEnemyManager: a group of " + std::to_string(count) + " enemies is cut to the " +
                      std::to_string(rows) + " rows of the lawn");
    count = rows;
  }
  usedRows_.clear();
  while (static_cast<int>(usedRows_.size()) < count) {
    int row = eng::Random::Range(0, rows);
    // A taken row is drawn again. The loop can end because count was cut to the number of rows;
    // with no rows it is 0 and nothing is drawn.
    if (std::find(usedRows_.begin(), usedRows_.end(), row) != usedRows_.end()) continue;
    // Marked as used before the point is checked, so a lost spawn point costs the group one enemy
    // instead of being drawn again and again.
    usedRows_.push_back(row);
    eng::Transform* point = genratedPoints[static_cast<std::size_t>(row)].Get();
    if (!point) {
      eng::Log::Warning("GenerateEnemyManager: the spawn point of row " + std::to_string(row) + " is gone");
      continue;
    }
    if (eng::GameObject* enemy = SpawnObjectBasedOnProbability(point->position())) PrepareEnemy(*enemy, row);
  }
}

void GenerateEnemyManager::PrepareEnemy(eng::GameObject& enemy, int row) {
  // A copy without a controller stays as released (no row, no sorting layer).
  Controller_Enemy* controller = enemy.GetComponent<Controller_Enemy>();
  if (!controller) return;
  controller->isHaveWeaponEnemy = isHaveWeaponEnemy;
  controller->generateProbability_HaveWeapon = generateProbability_HaveWeapon;
  controller->row = row;
  controller->SetLayer(row);
}

}  // namespace lh
