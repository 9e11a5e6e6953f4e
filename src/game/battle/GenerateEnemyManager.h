#pragma once
// Sends the enemies: each wave (one row of the level table) waits out its quiet time, then spawns
// its groups at random intervals, every enemy of a group in a row of its own, the kind drawn by the
// wave's weights. After the wave's last group the wave number goes up and the wave channel tells
// the banner and the sun generator. A progress bar shows how far the wave has come.

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "game/battle/System_BaseGenerateObject.h"

namespace eng {
class Image;
class Transform;
}  // namespace eng

namespace lh {

class SOData_GameLevelData;
class VoidEventChannel;

class GenerateEnemyManager : public System_BaseGenerateObject {
 public:
  /// Weight slots: the loaded weights go to these positions of generateObjects, in this order:
  /// 普通僵尸, 伴舞僵尸, 嘟嘟僵尸, 铁桶僵尸, 撑杆跳僵尸, 橄榄球僵尸, 巨人僵尸.
  static constexpr int kWeightSlots = 7;

  // ---- scene data ---------------------------------------------------------------------------
  void SetLevelData(const SOData_GameLevelData* table) { soData_GameLevelData = table; }
  /// One spawn point per lawn row; the index is the row number.
  void SetSpawnPoints(const std::vector<eng::Transform*>& points);
  void SetWaveChannel(VoidEventChannel* channel) { evnet_UpdateSunGenerateData = channel; }
  void SetProgressBar(eng::Image* bar);

  /// Sets the bar's fill amount (the frame tick sets the bar itself).
  void SetProgress(float progress);

  // ---- read-only views (UI, tests) ----------------------------------------------------------
  int GetGameLevel() const { return gameLevel; }
  int GetFinalLeve() const { return finalLeve; }
  int GetTotalGenratedNumber() const { return totalGenratedNumber; }
  float GetWaititingTime() const { return waititingTime; }
  bool GetCanGenerating() const { return canGenerating; }
  int GetCurrentGenratedCount() const { return currentGenratedCount; }
  int GetCurrentGenratedNumber() const { return currentGenratedNumber; }
  float GetMaxTimeGenerating() const { return maxTime_Generating; }
  bool GetIsHaveWeaponEnemy() const { return isHaveWeaponEnemy; }
  float GetGenerateProbabilityHaveWeapon() const { return generateProbability_HaveWeapon; }

  void Start() override;
  void Update() override;

 private:
  /// Loads the row of the current wave (with the out-of-range fallback).
  void UpdateGameLevelData();
  /// Writes the seven loaded weights into their slots.
  void ApplyWeights();
  /// The per-frame timer step.
  void GeneratingCalulate();
  /// Spawns one group of `count` enemies, each in a row of its own.
  void GeneratingEnemy(int count);
  /// Hands the wave's values and the row to a spawned enemy that carries an enemy controller.
  void PrepareEnemy(eng::GameObject& enemy, int row);

  const SOData_GameLevelData* soData_GameLevelData = nullptr;
  int totalGenratedNumber = 0;
  float minTime = 0, maxTime = 0;
  int minGenratedNumber = 0, maxGenratedNumber = 0;
  float waititingTime = 0;
  bool isHaveWeaponEnemy = false;
  float generateProbability_HaveWeapon = 0;
  int currentGenratedCount = 0;
  int currentGenratedNumber = 1;
  float currentTime_Generating = 0;
  float maxTime_Generating = 0;
  bool canGenerating = false;
  std::vector<eng::Ref<eng::Transform>> genratedPoints;
  VoidEventChannel* evnet_UpdateSunGenerateData = nullptr;
  float enemyType_PT = 0, enemyType_WB = 0, enemyType_DD = 0, enemyType_TT = 0, enemyType_CG = 0, enemyType_GLQ = 0,
        enemyType_JR = 0;
  eng::Ref<eng::Image> image_JDT;
  int finalLeve = 14;
  int gameLevel = 0;
  std::vector<int> usedRows_;  // rows taken by the group being spawned (storage reused)
  eng::LogOnce logOnce_;       // warnings that every wave end (every frame, at worst) would repeat
};

}  // namespace lh
