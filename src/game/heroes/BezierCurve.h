#pragma once
// Points on Bézier curves, for things that fly in arcs (the corn shell).

#include "engine/core/math.h"

namespace lh {

class BezierCurve {
 public:
  /// The quadratic curve from `startPoint` to `endPoint` bent by `controlPoint`, at `by` (clamped
  /// to 0..1). Note the order: start, end, then control.
  static eng::Vec3 QuadraticPoint(eng::Vec3 startPoint, eng::Vec3 endPoint, eng::Vec3 controlPoint, float by);
  /// The cubic curve from `startPoint` to `endPoint` with two control points, at `t` (clamped).
  static eng::Vec3 CubicPoint(eng::Vec3 startPoint, eng::Vec3 endPoint, eng::Vec3 controlPointStart,
                              eng::Vec3 controlPointEnd, float t);
};

}  // namespace lh
