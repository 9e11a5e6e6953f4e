#pragma once
// Private to the engine's physics: Box2D's own ray and point tests of a polygon, written out here
// so that the queries run them without a virtual call per collider. They repeat Box2D's
// arithmetic step for step, so that they answer exactly as b2PolygonShape::RayCast and
// b2PolygonShape::TestPoint would, to the last bit.

#include <box2d/box2d.h>

#include <cmath>

namespace eng::detail {

/// One side of the polygon in Box2D's clipping of the segment's [lower, upper]: `numerator` and
/// `denominator` are the side's normal dotted with (vertex - p1) and with the segment. False when
/// the segment misses the polygon.
[[gnu::always_inline]] inline bool ClipBySide(float numerator, float denominator, int side, float& lower, float& upper,
                                              int& index) {
  if (denominator == 0.0f) {
    if (numerator < 0.0f) return false;  // parallel to this side and outside it
  } else if (denominator < 0.0f && numerator < lower * denominator) {
    lower = numerator / denominator;  // enters through this side
    index = side;
  } else if (denominator > 0.0f && numerator < upper * denominator) {
    upper = numerator / denominator;  // leaves through this side
  }
  return !(upper < lower);
}

/// Where the segment in.p1 -> in.p2 enters the polygon (fraction and normal), as
/// b2PolygonShape::RayCast reports it; false when it misses or starts inside.
inline bool PolygonRayCast(const b2PolygonShape& shape, const b2Transform& xf, const b2RayCastInput& in,
                           b2RayCastOutput* out) {
  // The ray in the polygon's frame.
  const b2Vec2 p1 = b2MulT(xf.q, in.p1 - xf.p);
  const b2Vec2 p2 = b2MulT(xf.q, in.p2 - xf.p);
  const b2Vec2 d = p2 - p1;
  float lower = 0.0f, upper = in.maxFraction;
  int index = -1;
  for (int i = 0; i < shape.m_count; ++i) {
    const float numerator = b2Dot(shape.m_normals[i], shape.m_vertices[i] - p1);
    const float denominator = b2Dot(shape.m_normals[i], d);
    if (!ClipBySide(numerator, denominator, i, lower, upper, index)) return false;
  }
  if (index < 0) return false;
  out->fraction = lower;
  out->normal = b2Mul(xf.q, shape.m_normals[index]);
  return true;
}

/// PolygonRayCast for a box made by SetAsBox with no turn of its own, on a body that is not
/// turned either (its sides are those of normals (0,-1), (1,0), (0,1), (-1,0), in that order), and
/// a segment with finite ends. In that frame Box2D's products with the rotation's 1 and 0 and with
/// the normals' 1, -1 and 0 give the very values written here (at most the sign of a zero differs,
/// which changes no comparison and, as the division is only taken for a negative numerator, no
/// result): the same answer without the multiplications.
inline bool UprightBoxRayCast(const b2PolygonShape& shape, const b2Transform& xf, const b2RayCastInput& in,
                              b2RayCastOutput* out) {
  const b2Vec2 p1 = in.p1 - xf.p;
  const b2Vec2 p2 = in.p2 - xf.p;
  const b2Vec2 d = p2 - p1;
  const b2Vec2* v = shape.m_vertices;
  const float numerators[4] = {-(v[0].y - p1.y), v[1].x - p1.x, v[2].y - p1.y, -(v[3].x - p1.x)};
  const float denominators[4] = {-d.y, d.x, d.y, -d.x};
  float lower = 0.0f, upper = in.maxFraction;
  int index = -1;
  for (int i = 0; i < 4; ++i)
    if (!ClipBySide(numerators[i], denominators[i], i, lower, upper, index)) return false;
  if (index < 0) return false;
  out->fraction = lower;
  out->normal = b2Mul(xf.q, shape.m_normals[index]);
  return true;
}

/// UprightBoxRayCast for a segment along a row (its ends at the same height): the box's bottom and
/// top sides only rule out a segment below or above it, so only its left and right sides are
/// worked out. Any other segment takes UprightBoxRayCast.
[[gnu::always_inline]] inline bool UprightBoxRowRayCast(const b2PolygonShape& shape, const b2Transform& xf,
                                                        const b2RayCastInput& in, b2RayCastOutput* out) {
  const b2Vec2 p1 = in.p1 - xf.p;
  const b2Vec2 p2 = in.p2 - xf.p;
  const b2Vec2 d = p2 - p1;
  if (d.y != 0.0f) return UprightBoxRayCast(shape, xf, in, out);
  const b2Vec2* v = shape.m_vertices;
  if (-(v[0].y - p1.y) < 0.0f || v[2].y - p1.y < 0.0f) return false;
  float lower = 0.0f, upper = in.maxFraction;
  int index = -1;
  const float numerators[2] = {v[1].x - p1.x, -(v[3].x - p1.x)};
  const float denominators[2] = {d.x, -d.x};
  for (int k = 0; k < 2; ++k)
    if (!ClipBySide(numerators[k], denominators[k], 1 + 2 * k, lower, upper, index)) return false;
  if (index < 0) return false;
  out->fraction = lower;
  out->normal = b2Mul(xf.q, shape.m_normals[index]);
  return true;
}

/// UprightBoxRowRayCast's answer without the normal, for a segment along a row to the right. The
/// box's right side never decides (a segment that starts left of the box leaves through it only
/// after entering through the left side), so only the bottom, top and left sides are looked at,
/// with the very arithmetic of the full test; where a value is not finite, or the segment is not
/// level and rightwards, the full test answers.
[[gnu::always_inline]] inline bool UprightBoxRowFraction(const b2PolygonShape& shape, const b2Transform& xf,
                                                         const b2RayCastInput& in, float* fraction) {
  const b2Vec2* v = shape.m_vertices;
  const float x1 = in.p1.x - xf.p.x, y1 = in.p1.y - xf.p.y;
  const float toLeft = v[3].x - x1;  // from the start to the left side
  const float dx = (in.p2.x - xf.p.x) - x1;
  // Ends at one height stay level in the box's frame (a difference of equal floats is 0) unless a
  // difference overflows, which the finite sum rules out.
  if (in.p2.y != in.p1.y || dx < 0.0f || !std::isfinite(toLeft + dx + y1)) {
    b2RayCastOutput out;
    if (!UprightBoxRowRayCast(shape, xf, in, &out)) return false;
    *fraction = out.fraction;
    return true;
  }
  if (v[0].y > y1 || v[2].y < y1 || !(toLeft > 0.0f)) return false;  // below, above, or not left of it
  const float f = toLeft / dx;
  if (!(f <= 1.0f)) return false;  // the left side lies beyond the end
  *fraction = f;
  return true;
}

/// Whether the polygon holds the point (its sides included), as b2PolygonShape::TestPoint says.
inline bool PolygonHolds(const b2PolygonShape& shape, const b2Transform& xf, b2Vec2 p) {
  const b2Vec2 local = b2MulT(xf.q, p - xf.p);
  for (int i = 0; i < shape.m_count; ++i)
    if (b2Dot(shape.m_normals[i], local - shape.m_vertices[i]) > 0.0f) return false;
  return true;
}

}  // namespace eng::detail
