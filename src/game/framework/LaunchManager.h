#pragma once
// A start-up holder on the title scene: carries its launch time and does nothing with it yet.

#include "engine/core/component.h"

namespace lh {

class LaunchManager : public eng::Component {
 public:
  /// Seconds, set by the scene.
  float launchTime = 0;

  void Start() override;
  void Update() override;
};

}  // namespace lh
