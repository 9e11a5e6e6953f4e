#pragma once
// The sun counter swells for a moment each time the balance rises (a collected sun arrives, 白泽's
// sun, the video bonus), so the eye finds where the sun went. Falling balances (paying) do not pulse.

#include "game/battle/SunValueWatcher.h"

namespace lh {

class GameManager;

class UI_SunCounterPulse : public SunValueWatcher {
 public:
  /// Length of one pulse, seconds of game time.
  static constexpr float kSeconds = 0.3f;
  /// Largest scale, at the middle of the pulse.
  static constexpr float kPeak = 1.25f;

  /// The scale now (1 at rest).
  float scale() const { return scale_; }
  bool Pulsing() const { return left_ > 0; }

  void Update() override;
  void OnDisable() override;

 private:
  void SetScale(float s);

  int last_ = 0;
  bool primed_ = false;
  float left_ = 0;
  float scale_ = 1;
  /// The battle record that wakes the counter when the balance changes (found once).
  GameManager* watched_ = nullptr;
};

}  // namespace lh
