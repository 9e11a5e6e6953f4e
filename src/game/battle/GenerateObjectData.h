#pragma once
// One candidate of a weighted spawn: a template and its weight.

namespace eng {
class Prefab;
}

namespace lh {

struct GenerateObjectData {
  /// The template to spawn (released from the pools).
  const eng::Prefab* objectPrefab = nullptr;
  /// Its weight, edited as 0..1; the weights need not add up to 1.
  float generateProbability = 0;
};

}  // namespace lh
