#pragma once
// Shows the rewards screen's coin and stamina bar only on the scene the screen was built on (the
// menu). The screen itself lives on through the battles, where the bar would sit over the battle's
// own counters; back on the menu the bar shows again.

#include "engine/core/component.h"

namespace lh {

class RewardsBarOnHome : public eng::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  int home_ = -1;
  bool shown_ = true;
};

}  // namespace lh
