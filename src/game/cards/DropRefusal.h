#pragma once
// Tells the player that a dropped card was refused: when the pointer is released while a card is
// held and nothing took it (the road, the card bank, a taken cell, a weapon on an empty cell, a
// blade on 白泽, a hero card on a hero), a short refusal sound plays and the card shakes in the
// bank. Nothing else changes: the selection ends as every release ends it, and nothing is paid.
//
// It judges by what happened, not by a copy of the rules: it ticks after the cells, the heroes and
// their weapon-card handlers (which clear the selection when they use the card) and before the
// preview (which clears it on every release), so a selection still there was not used.

#include "engine/core/component.h"

namespace eng {
class InputService;
}  // namespace eng

namespace lh {

class DropRefusal : public eng::Component {
 public:
  /// After the cells, heroes and weapon-card handlers (0), before the preview and shovel (100).
  static constexpr int kExecutionOrder = 50;

  /// Refusals so far (tests).
  int refusals() const { return refusals_; }

  int ExecutionOrder() const override { return kExecutionOrder; }
  void Update() override;

 private:
  int refusals_ = 0;
  /// The world's pointer, found at the first tick (it lasts as long as the world).
  const eng::InputService* pointer_ = nullptr;
};

}  // namespace lh
