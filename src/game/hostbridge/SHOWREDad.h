#pragma once
// The battle's rewarded-video button: each reward the host reports adds 500 sun, and the first
// one hides the button for the rest of the battle.

#include "engine/core/component.h"

namespace lh {

class SHOWREDad : public eng::Component {
 public:
  /// Sun paid per reward.
  static constexpr int kRewardSun = 500;

  /// The button's click: store the sun reward as the bridge's reward action, then ask for the video.
  void GetJL();
};

}  // namespace lh
