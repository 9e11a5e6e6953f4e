#pragma once
// Frame time of the current world (World::Current). Delta time is the real delta times the
// world's time scale.

namespace eng {

namespace detail {
/// The delta time of this thread's current world while one of its entry points runs there
/// (World::Scope), otherwise nullptr.
extern constinit thread_local const float* t_currentDelta;
float CurrentWorldDeltaTime();
}  // namespace detail

class Time {
 public:
  /// Scaled seconds of the current frame (0 while the time scale is 0).
  static float deltaTime() {
    const float* d = detail::t_currentDelta;
    return d ? *d : detail::CurrentWorldDeltaTime();
  }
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
