// A transform's world values, rotation and moves come out to the bit as the plain formulas give
// them (local matrix from the turned scale axes, parent times child, rotations multiplied and
// normalised at every level), whatever short ways the transform takes for unturned objects.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

using eng::Affine;
using eng::Quat;
using eng::Transform;
using eng::Vec3;

Affine PlainLocal(const Transform& t) {
  const Quat r = t.localRotation();
  const Vec3 s = t.localScale();
  return {r.Rotate({s.x, 0, 0}), r.Rotate({0, s.y, 0}), r.Rotate({0, 0, s.z}), t.localPosition()};
}

Affine PlainWorld(const Transform& t) { return t.parent() ? PlainWorld(*t.parent()) * PlainLocal(t) : PlainLocal(t); }

Quat PlainRotation(const Transform& t) {
  return t.parent() ? (PlainRotation(*t.parent()) * t.localRotation()).Normalized() : t.localRotation();
}

// Every float the same to the bit (-0 and +0 differ); any NaN matches any NaN, since which NaN an
// invalid sum gives depends on how the compiler ordered its operands.
template <class T>
bool SameBits(const T& a, const T& b) {
  float fa[sizeof(T) / sizeof(float)], fb[sizeof(T) / sizeof(float)];
  std::memcpy(fa, &a, sizeof(T));
  std::memcpy(fb, &b, sizeof(T));
  for (std::size_t i = 0; i < std::size(fa); ++i)
    if (std::bit_cast<std::uint32_t>(fa[i]) != std::bit_cast<std::uint32_t>(fb[i]) &&
        !(std::isnan(fa[i]) && std::isnan(fb[i])))
      return false;
  return true;
}

std::string Show(const Affine& m) {
  auto v = [](Vec3 a) {
    return "(" + std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(a.z) + ")";
  };
  return v(m.c0) + v(m.c1) + v(m.c2) + v(m.t);
}

struct Level {
  Vec3 pos;
  Quat rot;
  Vec3 scale;
};

constexpr float kInf = std::numeric_limits<float>::infinity();
const Quat kNone{};
const Quat kMinusZeroTurn = Quat::FromEulerZ(-0.0f);  // no turn, but z is -0

struct Chain {
  const char* name;
  std::vector<Level> levels;  // root first, each the parent of the next
};

const Chain kChains[] = {
    {"unturned and unscaled",
     {{{1, 2, 0}, kNone, {1, 1, 1}}, {{0.3f, -0.7f, 0}, kNone, {1, 1, 1}}, {{-0.0f, 0.1f, -0.0f}, kNone, {1, 1, 1}}}},
    {"scaled parents",
     {{{5, -1, 0}, kNone, {0.8f, 0.8f, 1}},
      {{1.5f, 0.25f, 0}, kNone, {1.3f, 0.6f, 1}},
      {{0.1f, 0.2f, 0.3f}, kNone, {1, 1, 1}}}},
    {"mirrored and zero scales",
     {{{2, 3, 0}, kNone, {-1, 1, 1}},
      {{-0.0f, -0.0f, 0}, kNone, {-0.0f, 2, -1}},
      {{0.7f, -0.0f, 0}, kNone, {-0.0f, -0.0f, 1}}}},
    {"turned parent",
     {{{1, 1, 0}, Quat::AngleAxis(-150, {1, 0, 0}), {1, 1, 1}},
      {{2, 0, 0}, kNone, {-0.0f, 1, 1}},
      {{0.5f, 0.5f, 0}, kNone, {2, 2, 1}}}},
    {"turned child under unturned",
     {{{1, 1, 0}, kNone, {1.5f, 1.5f, 1}},
      {{2, 0, 0}, Quat::FromEulerZ(90), {1, 1, 1}},
      {{0.5f, 0, 0}, kNone, {1, 1, 1}}}},
    {"a turn of -0",
     {{{1, 0, 0}, kMinusZeroTurn, {-1, 1, 1}},
      {{-0.0f, 0.5f, 0}, kNone, {1, 1, 1}},
      {{0.25f, -0.0f, 0}, kMinusZeroTurn, {1, 1, 1}}}},
    {"infinite and overflowing scales",
     {{{0, 0, 0}, kNone, {1e30f, 1, 1}},
      {{1, 1, 0}, kNone, {1e30f, 1, 1}},
      {{1, 1, 0}, kNone, {1, 1, 1}},
      {{1, 1, 0}, kNone, {1, kInf, 1}}}},
};

TEST(Transform, WorldValuesRotationsAndMovesMatchThePlainFormulasToTheBit) {
  const Vec3 deltas[] = {{-0.37f, 0, 0}, {0.5f, -0.0f, 0.25f}};
  for (const Chain& chain : kChains) {
    for (const Vec3 delta : deltas) {
      SCOPED_TRACE(chain.name);
      eng::World world;
      std::vector<Transform*> ts;
      for (const Level& l : chain.levels) {
        Transform* parent = ts.empty() ? nullptr : ts.back();
        Transform& t = world.CreateGameObject("level", parent).transform();
        t.SetLocalPosition(l.pos);
        t.SetLocalRotation(l.rot);
        t.SetLocalScale(l.scale);
        ts.push_back(&t);
      }
      for (std::size_t i = 0; i < ts.size(); ++i) {
        SCOPED_TRACE(i);
        Transform& t = *ts[i];
        EXPECT_TRUE(SameBits(t.LocalToWorld(), PlainWorld(t)))
            << Show(t.LocalToWorld()) << " vs " << Show(PlainWorld(t));
        EXPECT_TRUE(SameBits(t.rotation(), PlainRotation(t)));

        // A move along the own axes, then the new place read back through the parents.
        const Vec3 target = PlainWorld(t).t + PlainRotation(t).Rotate(delta);
        const Vec3 local = t.parent() ? PlainWorld(*t.parent()).Inverse().TransformPoint(target) : target;
        t.Translate(delta, eng::Space::Self);
        EXPECT_TRUE(SameBits(t.localPosition(), local));
        for (Transform* below : ts) EXPECT_TRUE(SameBits(below->LocalToWorld(), PlainWorld(*below)));
      }
    }
  }
}

}  // namespace
