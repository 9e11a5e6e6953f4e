// The corn shell's curve: ends, clamping, the midpoint, and the cubic through the quadratic.
#include <gtest/gtest.h>

#include "game/heroes/BezierCurve.h"

namespace {

using eng::Vec3;
using lh::BezierCurve;

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(BezierCurve, QuadraticEndsClampAndBends) {
  const Vec3 s{0, 0, 1}, e{4, 0, 3}, c{2, 2, 0};  // argument order: start, end, control
  ExpectNear(BezierCurve::QuadraticPoint(s, e, c, 0), s);
  ExpectNear(BezierCurve::QuadraticPoint(s, e, c, 1), e);
  ExpectNear(BezierCurve::QuadraticPoint(s, e, c, -3), s);
  ExpectNear(BezierCurve::QuadraticPoint(s, e, c, 7), e);
  // Halfway: 1/4 S + 1/2 C + 1/4 E, on every axis.
  ExpectNear(BezierCurve::QuadraticPoint(s, e, c, 0.5f), {2, 1, 1});
}

TEST(BezierCurve, CubicIsTheCubicPoint) {
  const Vec3 s{0, 0, 0}, e{3, 0, 0}, cs{1, 3, 0}, ce{2, -3, 0};
  for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
    SCOPED_TRACE(t);
    const float u = 1 - t;
    const Vec3 expected = s * (u * u * u) + cs * (3 * u * u * t) + ce * (3 * u * t * t) + e * (t * t * t);
    ExpectNear(BezierCurve::CubicPoint(s, e, cs, ce, t), expected);
  }
  ExpectNear(BezierCurve::CubicPoint(s, e, cs, ce, 2), e);
}

}  // namespace
