#pragma once
// The shovel cursor: follows the pointer from its activation (by the shovel slot) until the next
// release, which hides it. Every activation after the first plays the pick-up sound. Ticks after
// the cells and heroes, which test it is still active on that release.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace lh {

class RemoveHero : public eng::Component {
 public:
  /// Tick order after cells, heroes and their weapon-card handlers (all at 0).
  static constexpr int kExecutionOrder = 100;

  bool IsPlaySFX() const { return isPlaySFX; }

  int ExecutionOrder() const override { return kExecutionOrder; }
  void OnEnable() override;
  void Update() override;

 private:
  eng::Vec3 mouseWorldPos{};
  bool isPlaySFX = false;
};

}  // namespace lh
