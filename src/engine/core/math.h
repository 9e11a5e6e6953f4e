/*
 * Supplies the float value types for positions, rotations, colours and rectangles, with most
 * operations returning a new value. Angles are passed in degrees and converted to radians inside.
 * Rotations build on Vec3: AngleAxis normalises its axis, Rotate uses cross products, and EulerZ
 * rotates the x axis and measures where it lands. Normalising something of almost no length gives
 * a zero vector or the identity quaternion.
 */
#pragma once
// Small vector, quaternion and colour types used by every engine layer and the game.

#include <algorithm>
#include <cmath>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

/// Clamps `v` into [lo, hi].
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// `t` is not clamped, so values outside 0..1 extrapolate: Lerp(2, 4, 1.5) is 5.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Exact comparison of each component, so results of different calculations may differ by
  // rounding.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  // Avoids the square root; compare it with a squared distance, such as 25 for a reach of 5.
  constexpr float SqrLength() const { return x * x + y * y; }
  constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
  Vec2 Normalized() const {
    float l = Length();
    // A zero result means there was no usable direction, so callers that need a unit vector must
    // check for it.
    return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{};
  }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Explicit, so a Vec2 does not silently become a Vec3 with z = 0.
  constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  constexpr float Dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
  // Order matters: x cross y is +z, while y cross x is -z.
  constexpr Vec3 Cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  constexpr Vec3 Scale(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  Vec3 Normalized() const {
    float l = Length();
    return l > 1e-12f ? *this / l : Vec3{};
  }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  /// Moves `from` towards `to` by at most `maxStep`, landing exactly on `to` when within reach.
  static Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    Vec3 d = to - from;
    float len = d.Length();
    // From 0 to 10 with a step of 3 this goes on to give 3. The zero test matters for a negative
    // `maxStep`, where the first test fails and the division below would be by zero.
    if (len <= maxStep || len == 0.0f) return to;
    return from + d / len * maxStep;
  }
  /// Approximate equality: squared distance below 1e-10.
  static bool Approximately(Vec3 a, Vec3 b) { return (a - b).SqrLength() < 1e-10f; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Quat {
  // The default w = 1 makes this the identity, not a zero quaternion.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat Identity() { return {}; }
  /// Rotation about the z axis by `degrees` (counter-clockwise seen from the camera).
  static Quat FromEulerZ(float degrees) {
    // Quaternions hold the half angle: 90 degrees gives z and w of about 0.707 each.
    float h = degrees * kDeg2Rad * 0.5f;
    return {0, 0, std::sin(h), std::cos(h)};
  }
  static Quat AngleAxis(float degrees, Vec3 axis) {
    Vec3 a = axis.Normalized();
    float h = degrees * kDeg2Rad * 0.5f, s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
  }
  /// Rotation whose forward (z) looks along `forward` with `up` as close to up as possible.
  static Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
  // The right operand is applied first: (a * b).Rotate(v) equals a.Rotate(b.Rotate(v)), up to
  // rounding.
  constexpr Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Needs a unit quaternion. For 90 degrees about z and v = (1,0,0), t is about (0,1.414,0); t * w
  // adds (0,1,0) and the last cross product adds (-1,0,0), which gives (0,1,0).
  constexpr Vec3 Rotate(Vec3 v) const {
    Vec3 q{x, y, z};
    Vec3 t = q.Cross(v) * 2.0f;
    return v + t * w + q.Cross(t);
  }
  constexpr Quat Inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only
  constexpr float Dot(Quat o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
  Quat Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    return l > 1e-12f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
  }
  /// Angle about z in degrees of the rotated x axis, as a 2D renderer sees it.
  float EulerZ() const {
    Vec3 r = Rotate({1, 0, 0});
    // The result lies within -180..180, so a rotation of 270 degrees reads as -90. A half turn
    // about y also reads as a half turn here, because it reverses the x axis.
    return std::atan2(r.y, r.x) * kRad2Deg;
  }
  /// Normalised linear interpolation, `t` clamped to 0..1, along the shorter arc.
  static Quat Nlerp(Quat a, Quat b, float t);
  // Compares components, so a quaternion and its negative are unequal although they rotate alike.
  constexpr bool operator==(const Quat&) const = default;
};

struct Color {
  // Opaque white by default, which leaves the other colour unchanged in a multiplication.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // Alpha is multiplied too, and nothing is clamped: two colours with alpha 0.5 give 0.25.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;
};

/// An axis-aligned rectangle: position of its lower-left corner and its size.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  // All four edges count as inside, so a point on the border shared by two adjoining rectangles is
  // in both, and a rectangle of zero size still contains its corner.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace eng
