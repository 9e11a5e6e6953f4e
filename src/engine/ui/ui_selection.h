#pragma once
// The UI selection of the current world: the UI object that last took a pointer press or was
// selected by code (kept by the world's UI system).

#include "engine/core/handle.h"

namespace eng {

class UiSelection {
 public:
  /// The selected UI object, or nullptr.
  static GameObject* Current();
  static void Set(GameObject* go);
  static void Clear() { Set(nullptr); }
};

}  // namespace eng
