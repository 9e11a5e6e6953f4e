/*
 * Keeps keys sorted by time and blends between them as cubic Hermite segments. The constructor
 * takes the slopes as given, while Smooth derives them from neighbouring keys. Evaluate depends on
 * the sort, since it finds its segment by binary search.
 */
#include "game/rewards/AnimationCurve.h"

#include <algorithm>
#include <utility>

namespace lh {

AnimationCurve::AnimationCurve(std::initializer_list<CurveKeyframe> keys) : keys_(keys) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const CurveKeyframe& a, const CurveKeyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Smooth(std::initializer_list<std::pair<float, float>> points) {
  AnimationCurve c;
  for (auto [t, v] : points) c.keys_.push_back({t, v, 0, 0});
  std::stable_sort(c.keys_.begin(), c.keys_.end(),
                   [](const CurveKeyframe& a, const CurveKeyframe& b) { return a.time < b.time; });
  // Inner keys take the slope between their neighbours; the ends stay flat.
  for (std::size_t i = 1; i + 1 < c.keys_.size(); ++i) {
    const CurveKeyframe& prev = c.keys_[i - 1];
    const CurveKeyframe& next = c.keys_[i + 1];
    const float span = next.time - prev.time;
    // Points (0,0), (1,2), (4,6) give the middle key 6 / 4 = 1.5; neighbours that share one time
    // give 0 instead of a division by zero.
    const float slope = span > 0 ? (next.value - prev.value) / span : 0.0f;
    c.keys_[i].inTangent = c.keys_[i].outTangent = slope;
  }
  return c;
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto next =
      std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const CurveKeyframe& k) { return t < k.time; });
  const CurveKeyframe& b = *next;
  const CurveKeyframe& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  // Slopes are per unit of time, so span scales them to s. Halfway between flat keys (0,0) and
  // (2,4) both value weights are 0.5, giving 2.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * span * b.inTangent;
}

}  // namespace lh
