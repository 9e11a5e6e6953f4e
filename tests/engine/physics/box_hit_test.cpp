// The queries' own ray and point tests of a box (turned or upright) against Box2D's, and the nearest hit of a ray along
// a row against the full list of its hits.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/box_hit.h"
#include "engine/physics/physics_world.h"

namespace {

using eng::Vec2;
using eng::Vec3;

struct Box {
  float hx, hy;
  b2Vec2 centre;  // offset in the body
  b2Vec2 position;
  float angle;
};

b2PolygonShape ShapeOf(const Box& b) {
  b2PolygonShape s;
  s.SetAsBox(b.hx, b.hy, b.centre, 0.0f);
  s.m_radius = 0.0f;
  return s;
}

b2Transform TransformOf(const Box& b) {
  b2Transform xf;
  xf.Set(b.position, b.angle);
  return xf;
}

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Both answers to the last bit: the hit, its fraction and its normal.
void ExpectSameRay(const Box& box, b2Vec2 p1, b2Vec2 p2) {
  const b2PolygonShape shape = ShapeOf(box);
  const b2Transform xf = TransformOf(box);
  b2RayCastInput in;
  in.p1 = p1;
  in.p2 = p2;
  in.maxFraction = 1;
  b2RayCastOutput theirs{}, ours{};
  const bool hitTheirs = shape.RayCast(&theirs, in, xf, 0);
  const bool hitOurs = eng::detail::PolygonRayCast(shape, xf, in, &ours);
  SCOPED_TRACE("ray (" + std::to_string(p1.x) + ", " + std::to_string(p1.y) + ") -> (" + std::to_string(p2.x) + ", " +
               std::to_string(p2.y) + "), box at " + std::to_string(box.position.x) + ", angle " +
               std::to_string(box.angle));
  ASSERT_EQ(hitOurs, hitTheirs);
  float rowFraction = -1;
  if (box.angle == 0) {
    b2RayCastOutput upright{}, row{};
    ASSERT_EQ(eng::detail::UprightBoxRayCast(shape, xf, in, &upright), hitTheirs);
    ASSERT_EQ(eng::detail::UprightBoxRowRayCast(shape, xf, in, &row), hitTheirs);
    ASSERT_EQ(eng::detail::UprightBoxRowFraction(shape, xf, in, &rowFraction), hitTheirs);
  }
  if (!hitTheirs) return;
  if (box.angle == 0) {
    EXPECT_EQ(Bits(rowFraction), Bits(theirs.fraction));
  }
  EXPECT_EQ(Bits(ours.fraction), Bits(theirs.fraction));
  EXPECT_EQ(Bits(ours.normal.x), Bits(theirs.normal.x));
  EXPECT_EQ(Bits(ours.normal.y), Bits(theirs.normal.y));
  if (box.angle != 0) return;
  for (auto cast : {eng::detail::UprightBoxRayCast, eng::detail::UprightBoxRowRayCast}) {
    b2RayCastOutput upright{};
    cast(shape, xf, in, &upright);
    EXPECT_EQ(Bits(upright.fraction), Bits(theirs.fraction));
    EXPECT_EQ(Bits(upright.normal.x), Bits(theirs.normal.x));
    EXPECT_EQ(Bits(upright.normal.y), Bits(theirs.normal.y));
  }
}

void ExpectSamePoint(const Box& box, b2Vec2 p) {
  const b2PolygonShape shape = ShapeOf(box);
  const b2Transform xf = TransformOf(box);
  EXPECT_EQ(eng::detail::PolygonHolds(shape, xf, p), shape.TestPoint(xf, p))
      << "point " << p.x << ", " << p.y << " box at " << box.position.x << ", angle " << box.angle;
}

TEST(BoxHit, RayAndPointTestsAnswerAsBox2DDoes) {
  const float kPi = 3.14159265f;
  const Box boxes[] = {
      {0.35f, 0.65f, {0, 0}, {2.1f, 0.6f}, 0},         // an enemy standing in a row
      {0.5f, 0.5f, {0.25f, -0.1f}, {-3.3f, 1.9f}, 0},  // off its object's centre
      {0.35f, 0.65f, {0, 0}, {2.1f, 0.6f}, kPi},       // mirrored: turned half round
      {0.55f, 1.1f, {0, 0}, {4.0f, -0.7f}, 0.3f},      // turned
      {0.0005f, 0.5f, {0, 0}, {1, 0}, kPi / 2},        // as thin as a box gets
  };
  // Along the row through the box's middle, its top and bottom edges (touching), its corner, from
  // inside, from its left edge, ending on its left edge, of no length, and the wrong way.
  for (const Box& b : boxes) {
    const float x = b.position.x + b.centre.x, y = b.position.y + b.centre.y;
    const float left = x - b.hx, top = y + b.hy, bottom = y - b.hy;
    const b2Vec2 rays[][2] = {
        {{x - 5, y}, {x + 5, y}},
        {{x - 5, top}, {x + 5, top}},
        {{x - 5, bottom}, {x + 5, bottom}},
        {{x - 5, std::nextafter(top, 10.0f)}, {x + 5, std::nextafter(top, 10.0f)}},
        {{left - 1, top - 1}, {left + 1, top + 1}},
        {{x, y}, {x + 5, y}},
        {{left, y}, {x + 5, y}},
        {{left - 2, y}, {left, y}},
        {{left - 2, y}, {left - 2, y}},
        {{x + 5, y}, {x - 5, y}},
        {{x, y - 5}, {x, y + 5}},
    };
    for (const auto& r : rays) ExpectSameRay(b, r[0], r[1]);
    for (const b2Vec2 p : {b2Vec2(x, y), b2Vec2(left, y), b2Vec2(x, top), b2Vec2(left, top),
                           b2Vec2(std::nextafter(left, -10.0f), y), b2Vec2(x + 3, y)})
      ExpectSamePoint(b, p);
  }
  // And rays and points anywhere near boxes anywhere, rows of the lawn most of all.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-6, 6), half(0.0005f, 1.5f), turn(-kPi, kPi);
  for (int i = 0; i < 4000; ++i) {
    const Box b{half(rng),
                half(rng),
                {i % 3 == 0 ? pos(rng) / 6 : 0.0f, 0},
                {pos(rng), pos(rng)},
                i % 2 == 0 ? 0.0f : turn(rng)};
    const float y = i % 4 < 2 ? b.position.y + (pos(rng) / 6) * b.hy : pos(rng);
    const b2Vec2 p1(pos(rng), y);
    const b2Vec2 p2 = i % 5 == 0 ? b2Vec2(pos(rng), pos(rng)) : b2Vec2(p1.x + std::fabs(pos(rng)), y);
    ExpectSameRay(b, p1, p2);
    ExpectSamePoint(b, p1);
    if (HasFailure()) return;
  }
}

// A row of boxes, upright and turned, some touching, two of them tied at the same left edge (the
// one made first is the nearest), one in the next row that reaches into this one, and a pillar
// across all rows.
class RowRays : public ::testing::Test {
 protected:
  RowRays() {
    Add("a", {1, 0}, {0.7f, 1.3f}, 0);
    Add("b", {1.7f, 0}, {0.7f, 1.3f}, 0);  // touches a
    Add("tie1", {3, 0}, {0.5f, 0.5f}, 0);
    Add("tie2", {3, 0.1f}, {0.5f, 0.3f}, 0);
    Add("turned", {4.5f, 0}, {0.6f, 0.6f}, 45);
    Add("mirrored", {6, 0}, {0.7f, 1.3f}, 180);
    Add("tall", {7.5f, 1.3f}, {0.7f, 2.2f}, 0);  // from the row above
    Add("far", {9, 0}, {1, 1}, 0);
    Add("pillar", {12, 0}, {0.5f, 10}, 0);  // taller than the bands a collider may sit in
  }
  void Add(const char* name, Vec2 pos, Vec2 size, float degrees) {
    eng::GameObject& go = world.CreateGameObject(name);
    go.SetLayer(1);
    go.transform().SetPosition(Vec3(pos));
    go.transform().SetLocalEulerZ(degrees);
    go.AddComponent<eng::BoxCollider2D>(size, Vec2{}, true);
  }
  eng::World world;
};

TEST_F(RowRays, TheNearestHitIsTheFirstOfAllHits) {
  struct Case {
    float x, y, distance;
    const char* first;  // "" for no hit, null where only the agreement matters
  };
  const Case cases[] = {
      {-2, 0, 10, "a"},
      {0.65f, 0, 10, "a"},          // from a's left edge
      {0.64f, 0, 0.01f, nullptr},   // ending about on it
      {1, 0, 10, "a"},              // from inside
      {1.35f, 0, 10, nullptr},      // from where a and b touch
      {1.36f, 0, 10, "b"},          //
      {2.2f, 0, 10, "tie1"},        // tied: the first made
      {2.2f, 0.25f, 10, "tie1"},    // along both their tops
      {2.2f, 0.3f, 10, "turned"},   // above them
      {3.6f, 0.42f, 10, "turned"},  // by the turned box's top corner
      {5, 0, 10, "mirrored"},       //
      {6.5f, 0, 10, "far"},         //
      {6.5f, 0.65f, 10, "tall"},    // along mirrored's top edge, behind it: the tall one reaches down
      {6.5f, 0.19f, 10, "far"},     // just below the tall one
      {6.5f, -0.5f, 10, "far"},     // along far's bottom edge
      {9.6f, 0, 10, "pillar"},      //
      {12.3f, 0, 10, ""},           // beyond everything
      {-2, 4.2f, 20, "pillar"},     // high above the row: only the pillar reaches up there
      {-2, 6, 20, ""},              // above everything
      {-2, 0, 2.6f, ""},            // short of a
  };
  eng::PhysicsWorld& physics = world.Service<eng::PhysicsWorld>();
  // With the pillar, and without it (the row's own colliders alone take the shortest walk).
  for (const bool pillar : {true, false}) {
    world.Find("pillar")->SetActive(pillar);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string("from ") + std::to_string(c.x) + ", " + std::to_string(c.y));
      const auto nearest = physics.Raycast({c.x, c.y}, {1, 0}, c.distance, 1 << 1);
      const auto all = physics.RaycastAll({c.x, c.y}, {1, 0}, c.distance, 1 << 1);
      ASSERT_EQ(nearest.has_value(), !all.empty());
      if (c.first && pillar) {
        EXPECT_EQ(nearest ? nearest->gameObject->name() : "", c.first);
      }
      if (!nearest) continue;
      EXPECT_EQ(nearest->collider, all.front().collider);
      EXPECT_EQ(Bits(nearest->distance), Bits(all.front().distance));
      EXPECT_EQ(Bits(nearest->point.x), Bits(all.front().point.x));
      EXPECT_EQ(Bits(nearest->point.y), Bits(all.front().point.y));
      EXPECT_EQ(Bits(nearest->normal.x), Bits(all.front().normal.x));
      EXPECT_EQ(Bits(nearest->normal.y), Bits(all.front().normal.y));
    }
  }
}

TEST_F(RowRays, ARayMeetsABoxThatMovedInItsRowSinceTheLastRay) {
  eng::PhysicsWorld& physics = world.Service<eng::PhysicsWorld>();
  world.Find("pillar")->SetActive(false);  // the row alone
  EXPECT_FALSE(physics.Raycast({-7, 0.2f}, {1, 0}, 2, 1 << 1));
  world.Find("far")->transform().SetPosition({-5, 0, 0});  // now the row's first, though listed last
  const auto hit = physics.Raycast({-7, 0.2f}, {1, 0}, 2, 1 << 1);
  EXPECT_EQ(hit ? hit->gameObject->name() : "", "far");
}

}  // namespace

namespace {

// Crowded rows of boxes, upright, turned, mirrored, off their objects' centres, some with the same
// left edge and some taller than the bands hold: the collider of every row ray's nearest hit, by
// each ray query, is that of the first of all its hits, wherever the ray starts (inside boxes, on
// their edges) and however far it reaches.
TEST(RowRayQueries, TheNearestColliderIsThatOfTheFirstOfAllHits) {
  eng::World world;
  eng::PhysicsWorld& physics = world.Service<eng::PhysicsWorld>();
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> x(-6, 6), unit(0, 1);
  const float rows[] = {-2.0f, -0.7f, 0.6f};
  std::vector<eng::GameObject*> boxes;
  for (int i = 0; i < 90; ++i) {
    eng::GameObject& go = world.CreateGameObject("box" + std::to_string(i));
    // Layer 2 has the tall boxes (the rays over layer 1 alone take the walk of one band).
    go.SetLayer(i % 7 == 0 || i % 13 == 3 ? 2 : 1);
    const float row = rows[i % 3];
    // Every ninth box stands where the one before it does, as wide: the same left edge.
    const Vec3 at = i % 9 == 8 ? boxes.back()->transform().position() : Vec3(x(rng), row + (unit(rng) - 0.5f), 0);
    go.transform().SetPosition(at);
    if (i % 5 == 1) go.transform().SetLocalEulerZ(unit(rng) * 360);
    if (i % 11 == 2) go.transform().SetLocalEulerZ(180);
    Vec2 size{0.05f + 1.4f * unit(rng), i % 13 == 3 ? 9.0f : 0.1f + 1.5f * unit(rng)};
    Vec2 offset = i % 4 == 3 ? Vec2{unit(rng) - 0.5f, unit(rng) - 0.5f} : Vec2{};
    if (i % 9 == 8) {
      const auto& twin = *boxes.back()->GetComponent<eng::BoxCollider2D>();
      go.transform().SetLocalRotation(boxes.back()->transform().localRotation());
      size.x = twin.LocalSize().x, offset = twin.offset();
    }
    go.AddComponent<eng::BoxCollider2D>(size, offset, true);
    boxes.push_back(&go);
  }
  const float reaches[] = {0.0f, 0.3f, 1.0f, 2.5f, 10.0f, eng::PhysicsWorld::kNoLimit};
  int hits = 0;
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 1500; ++i) {
      // From a row's middle, anywhere, along a box's bottom, top or left edge, or just before it.
      const eng::Collider2D& target =
          *boxes[static_cast<std::size_t>(i) % boxes.size()]->GetComponent<eng::BoxCollider2D>();
      const eng::Vec3 c = target.transform().position();
      float oy = i % 4 == 0 ? rows[i % 3] : c.y + (unit(rng) - 0.5f) * 2;
      float ox = x(rng);
      const eng::Vec2 half = target.LocalSize() * 0.5f;
      if (i % 7 == 5) oy = c.y + half.y;
      if (i % 7 == 6) oy = c.y - half.y;
      if (i % 9 == 4) ox = c.x - half.x;
      if (i % 9 == 8) ox = c.x - half.x - 0.2f * unit(rng), oy = c.y;  // just before a pair of twins
      const Vec2 origin{ox, oy};
      const Vec2 dir{1, i % 2 == 0 ? 0.0f : -0.0f};
      const float reach = reaches[static_cast<std::size_t>(i) % std::size(reaches)];
      const int mask = i % 5 == 0 ? (1 << 1) | (1 << 2) : 1 << 1;
      SCOPED_TRACE("round " + std::to_string(round) + ", ray " + std::to_string(i));
      const auto all = physics.RaycastAll(origin, dir, reach, mask);
      const auto nearest = physics.Raycast(origin, dir, reach, mask);
      eng::Collider2D* collider = physics.RaycastCollider(origin, dir, reach, mask);
      ASSERT_EQ(collider, all.empty() ? nullptr : all.front().collider);
      ASSERT_EQ(nearest ? nearest->collider : nullptr, collider);
      if (!nearest) continue;
      ++hits;
      EXPECT_EQ(Bits(nearest->distance), Bits(all.front().distance));
      EXPECT_EQ(Bits(nearest->point.x), Bits(all.front().point.x));
      EXPECT_EQ(Bits(nearest->normal.x), Bits(all.front().normal.x));
      EXPECT_EQ(Bits(nearest->normal.y), Bits(all.front().normal.y));
    }
    // Everyone steps along the row: the bands are out of order until the next ray.
    for (eng::GameObject* go : boxes) go->transform().SetPosition(go->transform().position() - Vec3(unit(rng), 0, 0));
  }
  EXPECT_GT(hits, 2000);  // the rays mostly meet something
}

}  // namespace
