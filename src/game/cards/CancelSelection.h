#pragma once
// Esc or a right-click while a card (or the shovel) is held lets go of it: the selection is
// cleared and the preview hides, exactly as a release that places nothing, and nothing is paid.
// The left button may still be down; its release then finds nothing held.
//
// Esc otherwise opens the settings panel (UI_DesktopPause), which leaves an Esc alone while
// something is held: the first Esc lets go, a second one pauses.

#include "engine/core/component.h"

namespace eng {
class InputService;
class KeyboardService;
}  // namespace eng

namespace lh {

class CancelSelection : public eng::Component {
 public:
  /// After the desktop pause keys (0), which must still see the card held in the frame of the Esc.
  static constexpr int kExecutionOrder = 50;

  /// Whether a card or the shovel is held now.
  static bool Holding();
  /// Lets go of the held card or shovel.
  static void Cancel();

  int ExecutionOrder() const override { return kExecutionOrder; }
  void Update() override;

 private:
  // The world's keys and pointer, found at the first tick (they last as long as the world).
  const eng::KeyboardService* keys_ = nullptr;
  const eng::InputService* pointer_ = nullptr;
};

}  // namespace lh
