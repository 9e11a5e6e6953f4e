#pragma once
// Weighted choice among templates, spawned through the object pools.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/battle/GenerateObjectData.h"

namespace lh {

class System_BaseGenerateObject : public eng::Component {
 public:
  /// The candidates in draw order.
  std::vector<GenerateObjectData> generateObjects;

  /// Sum of all weights, in list order.
  float GetTotalProbability() const;
  /// Draws r in [0, total] and releases the first entry whose running weight sum reaches r (a
  /// draw on a boundary goes to the earlier entry); nullptr when none qualifies.
  eng::GameObject* SpawnObjectBasedOnProbability(eng::Vec3 spawnPosition);
  /// Sets the weight at `index`; an index outside the list changes nothing.
  void ModifyGenerateProbability(int index, float newProbability);
};

}  // namespace lh
