/*
 * Builds a rotation from a viewing direction and blends two rotations, normalising each computed
 * result to remove drift from unit length.
 */
#include "engine/core/math.h"

namespace eng {

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() < 1e-12f) return Identity();
  // Forward (0,0,1) with up (0,1,0) gives r = (1,0,0) and u = (0,1,0), the identity.
  Vec3 r = up.Cross(f);
  if (r.SqrLength() < 1e-12f) r = Vec3{1, 0, 0}.Cross(f).SqrLength() > 1e-12f ? Vec3{0, 1, 0}.Cross(f) : Vec3{1, 0, 0};
  r = r.Normalized();
  Vec3 u = f.Cross(r);
  // Rotation matrix with columns r, u, f to a quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch divides by four times a component that is large enough here, which avoids dividing
  // by a value near zero.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quat Quat::Nlerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  // A quaternion and its negative are the same rotation; flipping one selects the shorter arc.
  if (a.Dot(b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), Lerp(a.w, b.w, t)}.Normalized();
}

}  // namespace eng
