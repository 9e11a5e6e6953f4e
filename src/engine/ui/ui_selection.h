#pragma once
// The UI selection: the UI object that last took a pointer press or was selected by code.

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
