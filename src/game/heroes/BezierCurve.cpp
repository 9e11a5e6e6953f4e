/*
 * Evaluates curves by repeated linear interpolation, so t = 0 gives the start point and t = 1 the
 * end point.
 */
#include "game/heroes/BezierCurve.h"

namespace lh {

eng::Vec3 BezierCurve::QuadraticPoint(eng::Vec3 startPoint, eng::Vec3 endPoint, eng::Vec3 controlPoint, float by) {
  const float t = eng::Clamp01(by);
  const eng::Vec3 a = startPoint + (controlPoint - startPoint) * t;
  const eng::Vec3 b = controlPoint + (endPoint - controlPoint) * t;
  return a + (b - a) * t;
}

eng::Vec3 BezierCurve::CubicPoint(eng::Vec3 startPoint, eng::Vec3 endPoint, eng::Vec3 controlPointStart,
                                  eng::Vec3 controlPointEnd, float t) {
  t = eng::Clamp01(t);
  const eng::Vec3 a = startPoint + (controlPointStart - startPoint) * t;
  const eng::Vec3 b = controlPointStart + (controlPointEnd - controlPointStart) * t;
  const eng::Vec3 d = controlPointEnd + (endPoint - controlPointEnd) * t;
  // The control point goes third, so the middle point b follows d. On one axis, a = 2, b = 6, d =
  // 8 at t = 0.5 gives 5.5.
  return QuadraticPoint(a, d, b, t);
}

}  // namespace lh
