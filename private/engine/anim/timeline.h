#pragma once
// Private to the engine's animation: key searches shared by skeleton animations and keyframe clips.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "engine/anim/skeleton_data.h"

namespace eng::anim_detail {

/// A delta spanning more loops than this fires the keys of the latest passes only.
constexpr long long kMaxPasses = 64;
/// A key counts as passed once the time is this close to it, so frame deltas that add up to a
/// key's time in float arithmetic reach it in that frame.
constexpr double kTimeEpsilon = 1e-5;

/// Index of the last key at or before `t` (times sorted), -1 before the first key.
inline int KeyAt(const float* times, std::size_t n, double t) {
  return static_cast<int>(std::upper_bound(times, times + n, t, [](double v, float k) { return v < k; }) - times) - 1;
}

/// Calls fn(index) for every key whose time, repeated every `duration` when looping, lies in
/// (from, to]. `from` < 0 means the track has just started, so a key at time 0 counts. Stops
/// early and returns false when fn returns false.
template <class Fn>
bool ForEachCrossed(const float* times, std::size_t n, double from, double to, double duration, bool loop, Fn&& fn) {
  if (n == 0 || to <= from) return true;
  if (from >= 0) from += kTimeEpsilon;
  to += kTimeEpsilon;
  if (!loop || duration <= 0) {
    for (std::size_t i = static_cast<std::size_t>(KeyAt(times, n, from)) + 1; i < n && times[i] <= to; ++i)
      if (!fn(i)) return false;
    return true;
  }
  long long first = from < 0 ? 0 : static_cast<long long>(std::floor(from / duration));
  const long long last = static_cast<long long>(std::floor(to / duration));
  if (last - first >= kMaxPasses) first = last - kMaxPasses + 1;
  for (long long pass = first; pass <= last; ++pass) {
    const double base = static_cast<double>(pass) * duration;
    for (std::size_t i = 0; i < n; ++i) {
      if (times[i] > duration) break;  // past the end: never reached by a loop
      const double at = base + times[i];
      if (at <= from) continue;
      if (at > to) break;
      if (!fn(i)) return false;
    }
  }
  return true;
}

/// The latest key crossed in (from, to], as ForEachCrossed counts them, or -1.
inline int LatestCrossed(const float* times, std::size_t n, double from, double to, double duration, bool loop) {
  if (n == 0 || to <= from) return -1;
  if (from >= 0) from += kTimeEpsilon;
  to += kTimeEpsilon;
  if (!loop || duration <= 0) {
    int i = KeyAt(times, n, to);
    return i >= 0 && times[i] > from ? i : -1;
  }
  const double pass = std::floor(to / duration);
  int i = KeyAt(times, n, to - pass * duration);
  if (i >= 0 && pass * duration + times[i] > from) return i;
  if (pass >= 1) {
    int j = KeyAt(times, n, duration);
    if (j >= 0 && (pass - 1) * duration + times[j] > from) return j;
  }
  return -1;
}

/// A track time below which ForEachCrossed or LatestCrossed from `t` on reports no key: the first
/// key after `t` (repeated every `duration` when looping), less kTimeEpsilon and a margin. Keys
/// outside 0..duration of a looping animation give -infinity (always look), as does `t` < 0 (a
/// track that has just started); no key ahead gives +infinity.
inline double NextKeyBound(const float* times, std::size_t n, double t, double duration, bool loop) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kMargin = 1e-7;  // far above the rounding of track times, far below a frame
  if (t < 0) return -kInf;
  if (n == 0) return kInf;
  const double from = t + kTimeEpsilon;
  if (!loop || duration <= 0) {
    const int i = KeyAt(times, n, from) + 1;
    return static_cast<std::size_t>(i) < n ? times[i] - kTimeEpsilon - kMargin : kInf;
  }
  if (times[0] < 0 || times[n - 1] > duration) return -kInf;
  const auto pass = static_cast<long long>(std::floor(from / duration));
  for (long long p = std::max(0LL, pass - 1); p <= pass + 2; ++p) {
    const double base = static_cast<double>(p) * duration;
    for (std::size_t i = 0; i < n; ++i)
      if (base + times[i] > from) return base + times[i] - kTimeEpsilon - kMargin;
  }
  return -kInf;
}

/// The time inside the animation for a track time.
inline float LocalTime(double trackTime, float duration, bool loop) {
  if (duration <= 0) return 0;
  if (!loop) return trackTime < duration ? static_cast<float>(trackTime) : duration;
  return static_cast<float>(std::fmod(trackTime, static_cast<double>(duration)));
}

/// The curve's value at `t`: linear between keys, held after a stepped key, clamped at the ends.
inline void Sample(const std::vector<CurveKey>& keys, float t, float& x, float& y) {
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
  if (it == keys.begin()) {
    x = keys.front().x;
    y = keys.front().y;
    return;
  }
  const CurveKey& k = *(it - 1);
  if (it == keys.end() || k.stepped) {
    x = k.x;
    y = k.y;
    return;
  }
  const float span = it->time - k.time;
  const float a = span > 0 ? (t - k.time) / span : 0;
  x = k.x + (it->x - k.x) * a;
  y = k.y + (it->y - k.y) * a;
}

}  // namespace eng::anim_detail
