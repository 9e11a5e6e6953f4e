// The contacts' own test of two upright boxes touching, held to b2TestOverlap's answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "engine/physics/trigger_contacts.h"

namespace {

using eng::detail::BodyEntry;
using eng::detail::BoxesTouch;

/// A record whose upright box has half sizes (hx, hy), offset `centre` in the body at `position`.
BodyEntry Upright(float hx, float hy, b2Vec2 position, b2Vec2 centre = b2Vec2(0, 0)) {
  BodyEntry e;
  e.shape.SetAsBox(hx, hy, centre, 0.0f);
  e.shape.m_radius = 0.0f;
  e.xf.Set(position, 0.0f);
  return e;
}

bool Box2DSays(const BodyEntry& a, const BodyEntry& b) { return b2TestOverlap(&a.shape, 0, &b.shape, 0, a.xf, b.xf); }

std::string Describe(const BodyEntry& a, const BodyEntry& b) {
  auto one = [](const BodyEntry& e) {
    const b2Vec2 lo = e.xf.p + e.shape.m_vertices[0], hi = e.xf.p + e.shape.m_vertices[2];
    char s[160];
    std::snprintf(s, sizeof s, "[%.9g, %.9g]x[%.9g, %.9g]", lo.x, hi.x, lo.y, hi.y);
    return std::string(s);
  };
  return one(a) + " and " + one(b);
}

TEST(UprightTouch, AgreesWithBox2DOnGapsAroundTheReach) {
  constexpr float eps = b2_epsilon;
  struct Case {
    const char* what;
    BodyEntry a, b;
    bool touch;
  };
  const Case cases[] = {
      {"overlapping", Upright(0.5f, 0.5f, {0, 0}), Upright(0.5f, 0.5f, {0.6f, 0.3f}), true},
      {"one inside the other", Upright(2, 2, {0, 0}), Upright(0.1f, 0.1f, {0.5f, -0.5f}), true},
      {"sharing a side", Upright(0.5f, 0.5f, {0, 0}), Upright(0.5f, 0.5f, {1, 0}), true},
      {"sharing a corner", Upright(0.5f, 0.5f, {0, 0}), Upright(0.5f, 0.5f, {1, 1}), true},
      {"side gap well inside the reach", Upright(0.5f, 0.5f, {0, 0}), Upright(0.5f, 0.5f, {0.5f + 0.5f + 4 * eps, 0}),
       true},
      {"side gap well past the reach", Upright(0.5f, 0.5f, {0, 0}), Upright(0.5f, 0.5f, {1 + 30 * eps, 0}), false},
      {"gap below", Upright(0.5f, 0.25f, {0, 0}), Upright(0.5f, 0.25f, {0.3f, -0.5f - 40 * eps}), false},
      {"gap above within reach", Upright(0.5f, 0.25f, {0, 0}), Upright(0.5f, 0.25f, {-0.3f, 0.5f + 4 * eps}), true},
      // Corners: each gap alone is inside the reach, their diagonal is not.
      {"corner gap past the reach", Upright(0.5f, 0.5f, {0, 0}), Upright(0.5f, 0.5f, {1 + 8 * eps, 1 + 8 * eps}),
       false},
      {"corner gap within reach", Upright(0.5f, 0.5f, {0, 0}), Upright(0.5f, 0.5f, {1 + 4 * eps, 1 + 4 * eps}), true},
      {"thin boxes side by side", Upright(0.0005f, 0.5f, {0, 0}), Upright(0.0005f, 0.5f, {0.001f, 0.2f}), true},
      {"thin boxes apart", Upright(0.0005f, 0.5f, {0, 0}), Upright(0.0005f, 0.5f, {0.0011f, 0}), false},
      {"thin across thin", Upright(0.0005f, 0.5f, {0, 0}), Upright(0.5f, 0.0005f, {0, 0.3f}), true},
      {"offset boxes meet", Upright(0.5f, 0.5f, {0, 0}, {2, 0}), Upright(0.5f, 0.5f, {3, 0}), true},
      {"offset boxes apart", Upright(0.5f, 0.5f, {0, 0}, {-2, 0}), Upright(0.5f, 0.5f, {0.5f, 0}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + Describe(c.a, c.b));
    EXPECT_EQ(Box2DSays(c.a, c.b), c.touch);
    EXPECT_EQ(BoxesTouch(c.a, c.b), c.touch);
    EXPECT_EQ(BoxesTouch(c.b, c.a), c.touch);
  }
}

// Boxes of many sizes (thin ones included) set side by side, one above the other or corner to
// corner, at gaps from overlapping to well apart, most within a few reaches of touching.
TEST(UprightTouch, AgreesWithBox2DOnRandomPairs) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto half = [&] { return unit(rng) < 0.2f ? 0.0005f : 0.01f + 2.0f * unit(rng); };
  const float reach = eng::detail::kTouchReach;
  const float gaps[] = {-0.3f,        -1e-4f,       -reach,       0.0f,         0.25f * reach, 0.5f * reach,
                        0.8f * reach, 1.5f * reach, 2.0f * reach, 4.0f * reach, 1e-4f,         0.05f};
  int compared = 0, touching = 0;
  for (int i = 0; i < 6000; ++i) {
    const float ha = half(), hb = half(), va = half(), vb = half();
    // Small positions keep the gap's own rounding far below the reach; a few are farther out.
    const float scale = i % 10 == 0 ? 8.0f : 1.0f;
    const b2Vec2 at(scale * (unit(rng) - 0.5f), scale * (unit(rng) - 0.5f));
    const b2Vec2 centre = unit(rng) < 0.3f ? b2Vec2(unit(rng) - 0.5f, unit(rng) - 0.5f) : b2Vec2(0, 0);
    const BodyEntry a = Upright(ha, va, at, centre);
    const float gx = gaps[rng() % std::size(gaps)], gy = gaps[rng() % std::size(gaps)];
    const int side = static_cast<int>(rng() % 3);  // 0: side by side, 1: above, 2: corner to corner
    const float sx = rng() % 2 ? 1.0f : -1.0f, sy = rng() % 2 ? 1.0f : -1.0f;
    const b2Vec2 ca = at + centre;
    b2Vec2 p = ca;
    if (side != 1) p.x = ca.x + sx * (ha + hb + gx);
    if (side != 0) p.y = ca.y + sy * (va + vb + gy);
    if (side == 0) p.y = ca.y + (unit(rng) - 0.5f) * 2.0f * (va + vb);
    if (side == 1) p.x = ca.x + (unit(rng) - 0.5f) * 2.0f * (ha + hb);
    const BodyEntry b = Upright(hb, vb, p);
    // Where the boxes' distance as floats lies within rounding of the reach, Box2D's own
    // arithmetic decides either way: those are not compared.
    const b2Vec2 loA = a.xf.p + a.shape.m_vertices[0], hiA = a.xf.p + a.shape.m_vertices[2];
    const b2Vec2 loB = b.xf.p + b.shape.m_vertices[0], hiB = b.xf.p + b.shape.m_vertices[2];
    const double dx = std::max(0.0, std::max(double(loB.x) - hiA.x, double(loA.x) - hiB.x));
    const double dy = std::max(0.0, std::max(double(loB.y) - hiA.y, double(loA.y) - hiB.y));
    const double rounding =
        2 * b2_epsilon *
        std::max({1.0f, std::fabs(ca.x), std::fabs(ca.y), std::fabs(p.x), std::fabs(p.y), ha + hb, va + vb});
    const double distance = std::hypot(dx, dy);
    if (distance > 0 && std::fabs(distance - reach) <= rounding) continue;
    SCOPED_TRACE(Describe(a, b));
    const bool theirs = Box2DSays(a, b);
    ASSERT_EQ(BoxesTouch(a, b), theirs);
    ASSERT_EQ(BoxesTouch(b, a), theirs);
    ++compared;
    touching += theirs ? 1 : 0;
  }
  // Most pairs are compared, and both answers are common.
  EXPECT_GT(compared, 4000);
  EXPECT_GT(touching, compared / 4);
  EXPECT_LT(touching, compared * 3 / 4);
}

}  // namespace
