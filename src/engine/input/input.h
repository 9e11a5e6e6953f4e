#pragma once
// The pointer and the keyboard for game code, read from the current world's input service
// (input_service.h) and keyboard service (keyboard.h): button 0 is the left mouse button and the
// touch.

#include "engine/core/math.h"
#include "engine/input/keyboard.h"

namespace eng {

class Input {
 public:
  /// Pressed this frame.
  static bool GetMouseButtonDown(int button);
  /// Held now.
  static bool GetMouseButton(int button);
  /// Released this frame.
  static bool GetMouseButtonUp(int button);
  /// Screen pixels (1920 x 1080 reference, origin bottom-left), z = 0.
  static Vec3 mousePosition();
  /// The world point under the pointer through the main camera, z = 0.
  static Vec3 pointerWorldPosition();
  /// Whether the pointer is over a UI raycast target.
  static bool pointerOverUi();

  /// The key went down this frame (repeats of a held key do not count).
  static bool GetKeyDown(Key key);
  /// The key is held now.
  static bool GetKey(Key key);
  /// The key came up this frame.
  static bool GetKeyUp(Key key);
};

}  // namespace eng
