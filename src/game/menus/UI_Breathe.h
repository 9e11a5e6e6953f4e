#pragma once
// A menu button that gently swells and shrinks, so that the screen's main action draws the eye.
// It runs on real time: menus move whatever the time scale.

#include "engine/core/component.h"

namespace lh {

class UI_Breathe : public eng::Component {
 public:
  /// Largest growth (0.04: up to 4 % bigger) and seconds per breath.
  float amount = 0.04f;
  float period = 1.8f;

  void Update() override;
};

}  // namespace lh
