// Ray, box and point queries with layer masks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"

namespace {

using eng::BoxCollider2D;
using eng::Collider2D;
using eng::GameObject;
using eng::Physics2D;
using eng::Vec2;
using eng::Vec3;

// A row of enemies: 1 × 1 boxes at x = 2 (layer 1), 4 (layer 2), 6 (layer 1), and a hero
// standing at the origin on layer 3.
class Queries : public ::testing::Test {
 protected:
  Queries() {
    Add("hero", {0, 0}, 3);
    Add("e2", {2, 0}, 1);
    Add("e4", {4, 0}, 2);
    Add("e6", {6, 0}, 1);
  }
  GameObject& Add(const std::string& name, Vec2 pos, int layer, Vec2 size = {1, 1}) {
    GameObject& go = world.CreateGameObject(name);
    go.SetLayer(layer);
    go.transform().SetPosition(Vec3(pos));
    go.AddComponent<BoxCollider2D>(size, Vec2{}, true);
    return go;
  }
  static std::string Names(const std::vector<eng::RaycastHit2D>& hits) {
    std::string s;
    for (auto& h : hits) s += (s.empty() ? "" : " ") + h.gameObject->name();
    return s;
  }
  static std::string Names(const std::vector<Collider2D*>& cs) {
    std::string s;
    for (auto* c : cs) s += (s.empty() ? "" : " ") + c->gameObject().name();
    return s;
  }
  GameObject& Get(const char* name) { return *world.Find(name); }

  eng::World world;
  static constexpr int kEnemies = (1 << 1) | (1 << 2);
};

TEST_F(Queries, RayFindsTheNearestHitInTheMask) {
  auto hit = Physics2D::Raycast({0.6f, 0}, {1, 0}, 10, kEnemies);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &Get("e2"));
  EXPECT_EQ(hit->transform, &Get("e2").transform());
  EXPECT_EQ(hit->collider, Get("e2").GetComponent<BoxCollider2D>());
  EXPECT_NEAR(hit->distance, 0.9f, 1e-4f);
  EXPECT_NEAR(hit->point.x, 1.5f, 1e-4f);
  EXPECT_NEAR(hit->normal.x, -1, 1e-4f);

  struct Case {
    Vec2 origin, dir;
    float distance;
    int mask;
    const char* first;  // "" for no hit
  };
  const Case cases[] = {
      {{0, 0}, {1, 0}, 10, 1 << 2, "e4"},        // mask skips layer 1
      {{0.6f, 0}, {5, 0}, 10, kEnemies, "e2"},   // direction need not be unit length
      {{0.6f, 0}, {1, 0}, 0.8f, kEnemies, ""},   // too short
      {{0.6f, 0}, {-1, 0}, 10, kEnemies, ""},    // wrong way
      {{0.6f, 0.6f}, {1, 0}, 10, kEnemies, ""},  // above the boxes
      {{0.6f, 0}, {0, 0}, 10, kEnemies, ""},     // no direction
      {{9, 0}, {-1, 0}, eng::PhysicsWorld::kNoLimit, eng::kAllLayers, "e6"},
      {{4.2f, 0.3f}, {1, 0}, 10, kEnemies, "e4"},  // starts inside e4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("first ") + c.first);
    auto h = Physics2D::Raycast(c.origin, c.dir, c.distance, c.mask);
    EXPECT_EQ(h ? h->gameObject->name() : "", c.first);
  }
}

TEST_F(Queries, RayAllHitsAreOrderedByDistanceAndIncludeABoxHoldingTheOrigin) {
  EXPECT_EQ(Names(Physics2D::RaycastAll({0.6f, 0}, {1, 0}, 10, kEnemies)), "e2 e4 e6");
  EXPECT_EQ(Names(Physics2D::RaycastAll({9, 0}, {-1, 0}, 10, eng::kAllLayers)), "e6 e4 e2 hero");
  EXPECT_EQ(Names(Physics2D::RaycastAll({0.6f, 0}, {1, 0}, 10, 1 << 1)), "e2 e6");
  EXPECT_EQ(Names(Physics2D::RaycastAll({0.6f, 0}, {1, 0}, 3.5f, kEnemies)), "e2 e4");

  // The hero's own detection ray starts inside the hero.
  std::vector<eng::RaycastHit2D> hits;
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 10, eng::kAllLayers, hits), 4);
  EXPECT_EQ(Names(hits), "hero e2 e4 e6");
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[0].point, Vec2(0, 0));
  EXPECT_NEAR(hits[1].distance, 1.5f, 1e-4f);
  EXPECT_NEAR(hits[3].distance, 5.5f, 1e-4f);
  EXPECT_EQ(Physics2D::RaycastAll({4, 0}, {0, 1}, 0, eng::kAllLayers, hits), 1);  // zero length, inside e4
}

TEST_F(Queries, InactiveAndDisabledCollidersAreNeverReported) {
  Get("e2").SetActive(false);
  Get("e4").GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(Names(Physics2D::RaycastAll({0.6f, 0}, {1, 0}, 10, kEnemies)), "e6");
  EXPECT_EQ(Physics2D::OverlapBox({3, 0}, {3, 1}, 0, kEnemies), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), nullptr);
  world.Find("e6")->SetActive(false);
  EXPECT_FALSE(Physics2D::Raycast({0.6f, 0}, {1, 0}, 10, kEnemies));
}

TEST_F(Queries, BoxOverlapOneAndAll) {
  struct Case {
    Vec2 center, size;
    float angle;
    int mask;
    const char* all;
  };
  const Case cases[] = {
      {{3, 0}, {0.8f, 2.8f}, 0, kEnemies, ""},  // the gap between e2 and e4
      {{3, 0}, {2.2f, 2.8f}, 0, kEnemies, "e2 e4"},
      {{3, 0}, {2.2f, 2.8f}, 0, 1 << 2, "e4"},
      {{4, 1.8f}, {1, 2.8f}, 0, kEnemies, "e4"},  // reaches 1.4 down into the row
      {{4, 2.0f}, {1, 2.8f}, 0, kEnemies, ""},
      {{3, 0}, {1.5f, 1.5f}, 45, kEnemies, "e2 e4"},  // a diamond whose corners reach both
      {{3, 0}, {2.2f, 0.2f}, 0, kEnemies, "e2 e4"},
      {{3, 0}, {2.2f, 0.2f}, 90, kEnemies, ""},  // the same bar stood upright
      {{0, 0}, {20, 20}, 0, eng::kAllLayers, "hero e2 e4 e6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.all);
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll(c.center, c.size, c.angle, c.mask)), c.all);
    Collider2D* one = Physics2D::OverlapBox(c.center, c.size, c.angle, c.mask);
    std::string first = std::string(c.all).substr(0, std::string(c.all).find(' '));
    EXPECT_EQ(one ? one->gameObject().name() : "", first);  // the earliest created
  }
}

TEST_F(Queries, PointOverlapFindsEveryColliderUnderIt) {
  Add("cell", {4, 0}, 5, {1.2f, 1.2f});
  std::vector<Collider2D*> out;
  EXPECT_EQ(Physics2D::OverlapPointAll({4.3f, 0.3f}, eng::kAllLayers, out), 2);
  EXPECT_EQ(Names(out), "e4 cell");
  EXPECT_EQ(Physics2D::OverlapPointAll({4.55f, 0}, eng::kAllLayers, out), 1);
  EXPECT_EQ(Physics2D::OverlapPointAll({4.3f, 0.3f}, 1 << 5, out), 1);
  EXPECT_EQ(Physics2D::OverlapPointAll({4.7f, 0}, eng::kAllLayers, out), 0);
}

}  // namespace

namespace {

// Queries within one frame see every change made since the last one: a move, a layer change, a
// new size, a collider switched off, a parent moving its child, and equal-distance nearest hits
// go to the earlier collider whichever order the tree reports them in.
TEST_F(Queries, EachQuerySeesChangesMadeSinceTheLastOne) {
  auto first = [&](Vec2 origin = {0.6f, 0}) {
    auto h = Physics2D::Raycast(origin, {1, 0}, 10, kEnemies);
    return h ? h->gameObject->name() : std::string();
  };
  EXPECT_EQ(first(), "e2");
  Get("e2").transform().SetPosition({8, 0, 0});
  EXPECT_EQ(first(), "e4");
  Get("e4").SetLayer(5);
  EXPECT_EQ(first(), "e6");
  Get("e6").GetComponent<BoxCollider2D>()->SetSize({6, 1});  // now reaches back to x = 3
  auto h = Physics2D::Raycast({0.6f, 0}, {1, 0}, 10, kEnemies);
  ASSERT_TRUE(h);
  EXPECT_NEAR(h->distance, 2.4f, 1e-4f);
  Get("e6").GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(first(), "e2");  // at 8 now
  GameObject& holder = world.CreateGameObject("holder");
  GameObject& child = Add("child", {0, 5}, 1);
  child.transform().SetParent(&holder.transform(), true);
  holder.transform().SetPosition({0, -5, 0});  // the child comes down to (1.5, 0)
  child.transform().SetLocalPosition({1.5f, 5, 0});
  EXPECT_EQ(first(), "child");

  // Two boxes with the same near edge: the one made first.
  Add("twinA", {-3, 3}, 1);
  Add("twinB", {-3, 3}, 1);
  EXPECT_EQ(first({-6, 3}), "twinA");
}

}  // namespace

namespace {

// The index keeps colliders by layer and by band of height: a query must still meet every
// collider its shape reaches, once, wherever the colliders stand, however tall, however far.
TEST_F(Queries, QueriesMeetCollidersInOtherBandsTallOnesAndFarOnesEachOnce) {
  Add("low", {3, -3}, 1);
  Add("tall", {8, 0}, 1, {1, 20});      // taller than the index keeps in bands
  Add("far", {3, 200}, 1);              // beyond the bands: kept with the outermost
  Add("wide", {20, 0.4f}, 2, {30, 1});  // from x = 5 on, reaching three bands of the row
  EXPECT_EQ(Names(Physics2D::RaycastAll({0.6f, 0}, {1, 0}, 30, kEnemies)), "e2 e4 wide e6 tall");
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 200}, {1, 0}, 10, kEnemies)), "far");
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, -3}, {1, 0.5f}, 20, kEnemies)), "e6 wide tall");  // across the bands
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({3, -1.5f}, {8, 4}, 0, kEnemies)), "e2 e4 e6 low wide");
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({8, 5}, {1, 1}, 45, kEnemies)), "tall");
  EXPECT_EQ(Physics2D::OverlapPoint({3, 200.2f}, kEnemies), Get("far").GetComponent<BoxCollider2D>());
  // Moved into another band, and back.
  Get("e4").transform().SetPosition({4, -3, 0});
  EXPECT_EQ(Names(Physics2D::RaycastAll({0.6f, 0}, {1, 0}, 10, kEnemies)), "e2 wide e6 tall");
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, -3}, {1, 0}, 10, kEnemies)), "low e4 tall");
  Get("e4").transform().SetPosition({4, 0, 0});
  Get("tall").transform().SetPosition({8, 0.1f, 0});
  EXPECT_EQ(Names(Physics2D::RaycastAll({0.6f, 0}, {1, 0}, 10, kEnemies)), "e2 e4 wide e6 tall");
  Get("tall").SetActive(false);
  Get("wide").transform().SetLocalScale({1, 0.1f, 1});  // now within one band, above the row
  Get("wide").transform().SetPosition({20, 0.8f, 0});
  EXPECT_EQ(Names(Physics2D::RaycastAll({0.6f, 0.8f}, {1, 0}, 30, kEnemies)), "wide");
  EXPECT_EQ(Names(Physics2D::RaycastAll({0.6f, 0}, {1, 0}, 30, kEnemies)), "e2 e4 e6");
}

// Bodies follow only the transforms that changed: one enemy walking among many still ones is
// found at its new place by the next ray, and only its body is synced.
TEST_F(Queries, OnlyCollidersWhoseTransformOrLayerChangedAreSynced) {
  auto& physics = world.Service<eng::PhysicsWorld>();
  for (int i = 0; i < 40; ++i) Add("still" + std::to_string(i), {20.0f + static_cast<float>(i) * 2, 3}, 1);
  GameObject& holder = world.CreateGameObject("holder");
  Add("rider1", {0, -3}, 2).transform().SetParent(&holder.transform(), true);
  Add("rider2", {1, -3}, 2).transform().SetParent(&holder.transform(), true);
  world.Step(1.0f / 60);
  auto syncedBy = [&](const std::function<void()>& change) {
    const std::uint64_t before = physics.syncs();
    change();
    return physics.syncs() - before;
  };
  auto first = [&](Vec2 origin) {
    auto h = Physics2D::Raycast(origin, {1, 0}, 10, kEnemies);
    return h ? h->gameObject->name() : std::string();
  };

  EXPECT_EQ(syncedBy([&] { EXPECT_EQ(first({0.6f, 0}), "e2"); }), 0u);  // nothing moved
  EXPECT_EQ(syncedBy([&] {
              Get("e2").transform().SetPosition({1.2f, 0, 0});
              EXPECT_EQ(first({-1, 0}), "e2");
              EXPECT_EQ(first({-1, 0}), "e2");
            }),
            1u);
  EXPECT_EQ(syncedBy([&] {
              holder.transform().SetPosition({0, 6, 0});  // carries both riders up to the still row
              EXPECT_EQ(first({-1, 3}), "rider1");
              world.Step(1.0f / 60);
            }),
            2u);
  EXPECT_EQ(syncedBy([&] {
              Get("e4").SetLayer(5);
              EXPECT_EQ(first({2.6f, 0}), "e6");
            }),
            1u);
  EXPECT_EQ(syncedBy([&] { world.Step(1.0f / 60); }), 0u);
}

}  // namespace
