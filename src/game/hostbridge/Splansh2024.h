#pragma once
// The splash screen: starts the ad-gating look-ups on every visit and, the first time in the
// process, opens the privacy consent popup (its child "policy") 3 seconds later. A later visit
// hides the splash at once.

#include "engine/core/component.h"

namespace lh {

class Splansh2024 : public eng::Component {
 public:
  /// False at process start, true once a splash has opened.
  static inline bool isNoFirst = false;
  /// Seconds from the splash to the consent popup.
  static constexpr float kPolicyDelay = 3;

  void Start() override;
  /// Shows the consent popup (a delayed call).
  void policyShow();
};

}  // namespace lh
