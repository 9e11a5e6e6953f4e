#pragma once
// The first wave begins with the battle: a moment after the lawn appears, the battle shows the
// banner of wave 1 (GameManager.UpdateBC), as every later wave's start shows its own.

#include "engine/core/component.h"

namespace lh {

class FirstWaveBanner : public eng::Component {
 public:
  /// Seconds of game time after the first tick.
  float delay = 0.8f;

  void Start() override;
};

}  // namespace lh
