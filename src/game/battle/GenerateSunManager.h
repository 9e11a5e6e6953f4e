#pragma once
// Drops suns from the sky at random places and random intervals; the interval range comes from the
// level row of the current wave and is reloaded when a new wave starts.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class Prefab;
}

namespace lh {

class SOData_GameLevelData;
class VoidEventChannel;

class GenerateSunManager : public eng::Component {
 public:
  /// Reloads the interval range for the current wave (the wave channel's listener). A wave
  /// without a row keeps the range it had; the interval already running is not touched.
  void UpdateGameLevelData();
  /// The per-frame timer step.
  void GeneratingSun();
  /// A random spawn point in the rectangle (x drawn first), z = -5.
  eng::Vec3 RandomGenerateRange();

  // ---- scene data ---------------------------------------------------------------------------
  void SetLevelData(const SOData_GameLevelData* table) { soData_GameLevelData = table; }
  /// The sun template; it must be registered with the pools.
  void SetSunPrefab(const eng::Prefab* prefab) { sunPrefab = prefab; }
  void SetGenerateRange(eng::Vec2 min, eng::Vec2 max) {
    minGenerateRange = min;
    maxGenerateRange = max;
  }
  void SetWaveChannel(VoidEventChannel* channel) { evnet_UpdateSunGenerateData = channel; }
  /// The first interval (0: the first sun comes on the battle's first frame tick).
  void SetMaxTime(float seconds) { maxTime = seconds; }

  // ---- read-only views (tests) --------------------------------------------------------------
  float GetMinGenerateSun() const { return minGenerateSun; }
  float GetMaxGenerateSun() const { return maxGenerateSun; }
  float GetMaxTime() const { return maxTime; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  const SOData_GameLevelData* soData_GameLevelData = nullptr;
  const eng::Prefab* sunPrefab = nullptr;
  float minGenerateSun = 0, maxGenerateSun = 0;
  float maxTime = 0;
  float currentTime = 0;
  eng::Vec2 minGenerateRange{}, maxGenerateRange{};
  VoidEventChannel* evnet_UpdateSunGenerateData = nullptr;
};

}  // namespace lh
