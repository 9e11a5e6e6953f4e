#pragma once
// A component that shows something of the sun balance and sleeps between its changes: the battle
// record wakes every watcher when the balance changes (GameManager::WatchSunValue).

#include "engine/core/component.h"

namespace lh {

class SunValueWatcher : public eng::Component {
 public:
  /// The balance changed: the watcher ticks again (in this frame when its turn is still to come).
  void SunValueChanged() { Wake(); }
};

}  // namespace lh
