#pragma once
// A curve of values over time through keys, as a designer draws it: smooth between keys (cubic
// Hermite with each key's slopes), held at the first and last key's values outside them. The raffle
// wheel's spin speed is one.

#include <initializer_list>
#include <vector>

namespace lh {

struct CurveKeyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   ///< slope arriving at the key
  float outTangent = 0;  ///< slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// Keys sorted by time as given.
  AnimationCurve(std::initializer_list<CurveKeyframe> keys);
  /// Keys through (time, value) points with slopes that follow the neighbours (flat at both ends).
  static AnimationCurve Smooth(std::initializer_list<std::pair<float, float>> points);

  /// The value at `time` (0 for a curve without keys). Allocates nothing.
  float Evaluate(float time) const;
  const std::vector<CurveKeyframe>& keys() const { return keys_; }

 private:
  std::vector<CurveKeyframe> keys_;
};

}  // namespace lh
