#pragma once
// A brief sideways shake of a card widget: the sign that a dropped card was refused. The card's
// place in the card strip is kept: the shake only adds an offset that it takes away again.

#include "engine/core/component.h"

namespace lh {

class UI_CardShake : public eng::Component {
 public:
  /// Length of one shake, real seconds.
  static constexpr float kSeconds = 0.35f;
  /// Largest offset, canvas pixels.
  static constexpr float kAmplitude = 12;
  /// Swings per shake.
  static constexpr float kSwings = 4;

  /// Starts a shake (a shake already running starts over).
  void Shake();
  bool Shaking() const { return left_ > 0; }
  /// The offset added now, canvas pixels.
  float Offset() const { return offset_; }

  void Update() override;
  void OnDisable() override;

 private:
  void MoveTo(float offset);

  float left_ = 0;
  float offset_ = 0;
};

}  // namespace lh
