#pragma once
// Frame time of the current world (World::Current). Delta time is the real delta times the
// world's time scale.

namespace eng {

class Time {
 public:
  /// Scaled seconds of the current frame (0 while the time scale is 0).
  static float deltaTime();
  static float unscaledDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  /// Scaled seconds since the world started.
  static double time();
  /// Real seconds since the world started.
  static double realtime();
  static unsigned long long frameCount();
};

}  // namespace eng
