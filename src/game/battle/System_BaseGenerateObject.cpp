/*
 * The weights are laid end to end on a line and a random point on it picks the entry to release,
 * so a weight counts relative to the total.
 */
#include "game/battle/System_BaseGenerateObject.h"

#include "engine/core/random.h"
#include "game/framework/ObjectPoolManager.h"

namespace lh {

float System_BaseGenerateObject::GetTotalProbability() const {
  float total = 0;
  for (const GenerateObjectData& d : generateObjects) total += d.generateProbability;
  return total;
}

eng::GameObject* System_BaseGenerateObject::SpawnObjectBasedOnProbability(eng::Vec3 spawnPosition) {
  float r = eng::Random::Range(0.0f, GetTotalProbability());
  float sum = 0;
  for (const GenerateObjectData& d : generateObjects) {
    sum += d.generateProbability;
    // With weights 0.2, 0.3 and 0.5, a draw of 0.35 passes the first sum (0.2) and stops at the
    // second (0.5).
    if (r <= sum) return ObjectPoolManager::Release(d.objectPrefab, spawnPosition);
  }
  return nullptr;
}

void System_BaseGenerateObject::ModifyGenerateProbability(int index, float newProbability) {
  if (index < 0 || index >= static_cast<int>(generateObjects.size())) return;
  generateObjects[static_cast<std::size_t>(index)].generateProbability = newProbability;
}

}  // namespace lh
