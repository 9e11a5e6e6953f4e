// Trigger contacts: begin and end, the ways a collider leaves, layers, and colliders following
// their transforms.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"

namespace {

using eng::BoxCollider2D;
using eng::Collider2D;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

constexpr float kDt = 1.0f / 60.0f;

/// Writes "self+other" on a contact begin and "self-other" on an end.
class ContactLog : public eng::Component {
 public:
  explicit ContactLog(std::vector<std::string>& log) : log_(log) {}
  void OnTriggerEnter2D(Collider2D& other) override {
    log_.push_back(gameObject().name() + "+" + other.gameObject().name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit2D(Collider2D& other) override {
    log_.push_back(gameObject().name() + "-" + other.gameObject().name());
  }
  std::function<void(Collider2D&)> onEnter;

 private:
  std::vector<std::string>& log_;
};

/// The lines logged since the last call, sorted (the two sides of a contact come in either order).
std::string TakeLines(std::vector<std::string>& log) {
  std::vector<std::string> lines;
  lines.swap(log);
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (auto& l : lines) out += (out.empty() ? "" : " ") + l;
  return out;
}

class Contacts : public ::testing::Test {
 protected:
  GameObject& Box(const std::string& name, Vec2 pos, bool trigger = true, int layer = 0, Vec2 size = {1, 1}) {
    GameObject& go = world.CreateGameObject(name);
    go.SetLayer(layer);
    go.transform().SetPosition(Vec3(pos));
    go.AddComponent<BoxCollider2D>(size, Vec2{}, trigger);
    go.AddComponent<ContactLog>(log);
    return go;
  }
  std::string Take() { return TakeLines(log); }
  void Step() { world.Step(kDt); }

  std::vector<std::string> log;  // outlives the world, whose teardown still reports contact ends
  eng::World world;
};

TEST_F(Contacts, OverlapBeginsAndSeparationEndsOnceEach) {
  GameObject& a = Box("A", {0, 0});
  GameObject& b = Box("B", {3, 0});
  Step();
  EXPECT_EQ(Take(), "");
  b.transform().SetPosition({0.9f, 0, 0});
  Step();
  EXPECT_EQ(Take(), "A+B B+A");  // in the frame of the move
  b.transform().SetPosition({0.5f, 0.2f, 0});
  Step();
  Step();
  EXPECT_EQ(Take(), "");  // still touching: nothing new
  b.transform().SetPosition({1.2f, 0, 0});
  Step();
  EXPECT_EQ(Take(), "A-B B-A");
  (void)a;
}

TEST_F(Contacts, OnlyPairsWithATriggerMakeContacts) {
  Box("Solid1", {0, 0}, false);
  Box("Solid2", {0.2f, 0}, false);
  Box("T", {10, 0}, true);
  Box("Solid3", {10.2f, 0}, false);
  Box("Self", {20, 0}, true).AddComponent<BoxCollider2D>(Vec2{1, 1}, Vec2{}, true);  // two on one object
  Step();
  EXPECT_EQ(Take(), "Solid3+T T+Solid3");
}

TEST_F(Contacts, ContactsRunWhileTimeIsStopped) {
  Box("A", {0, 0});
  GameObject& b = Box("B", {3, 0});
  world.SetTimeScale(0);
  Step();
  b.transform().SetPosition({0.5f, 0, 0});
  Step();
  EXPECT_EQ(Take(), "A+B B+A");
}

// Each way a collider can leave reports the end to the objects it touched, inside the call.
TEST_F(Contacts, LeavingEndsEveryContactAtOnce) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> leave;
    std::function<void(GameObject&)> comeBack;  // null: gone for good
    const char* endsAtOnce;                     // log right after `leave`, before any frame
    const char* endsInFrame;                    // log of the next frame
  };
  const Case cases[] = {
      {"disable", [](GameObject& g) { g.GetComponent<BoxCollider2D>()->SetEnabled(false); },
       [](GameObject& g) { g.GetComponent<BoxCollider2D>()->SetEnabled(true); }, "A-Hero B-Hero Hero-A Hero-B", ""},
      {"deactivate", [](GameObject& g) { g.SetActive(false); }, [](GameObject& g) { g.SetActive(true); },
       "A-Hero B-Hero", ""},
      // Destruction is carried out at the end of the frame, where the ends are reported.
      {"destroy", [](GameObject& g) { g.world().Destroy(&g); }, nullptr, "", "A-Hero B-Hero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines;  // outlives the world, whose teardown reports contact ends
    eng::World w;
    auto make = [&](const char* name, float x) -> GameObject& {
      GameObject& go = w.CreateGameObject(name);
      go.transform().SetPosition({x, 0, 0});
      go.AddComponent<BoxCollider2D>(Vec2{1, 1}, Vec2{}, true);
      go.AddComponent<ContactLog>(lines);
      return go;
    };
    GameObject& hero = make("Hero", 0);
    make("A", 0.6f);
    make("B", -0.6f);
    w.Step(kDt);
    EXPECT_EQ(TakeLines(lines), "A+Hero B+Hero Hero+A Hero+B");

    c.leave(hero);
    EXPECT_EQ(TakeLines(lines), c.endsAtOnce);
    w.Step(kDt);
    EXPECT_EQ(TakeLines(lines), c.endsInFrame);
    w.Step(kDt);
    EXPECT_EQ(TakeLines(lines), "");

    if (c.comeBack) {
      c.comeBack(hero);
      w.Step(kDt);
      EXPECT_EQ(TakeLines(lines), "A+Hero B+Hero Hero+A Hero+B");
    }
  }
}

// The dying hero: it disables its collider and destroys itself in its own frame tick; the enemy
// loses contact in that same frame and walks on.
TEST_F(Contacts, EnemyWalksOnWhenTheHeroItFightsDies) {
  struct Enemy : eng::Component {
    bool fighting = false;
    void OnTriggerEnter2D(Collider2D& other) override { fighting |= other.gameObject().CompareTag("Hero"); }
    void OnTriggerExit2D(Collider2D& other) override {
      if (other.gameObject().CompareTag("Hero")) fighting = false;
    }
  };
  struct Hero : eng::Component {
    bool dying = false;
    void Update() override {
      if (!dying) return;
      GetComponent<BoxCollider2D>()->SetEnabled(false);
      gameObject().world().Destroy(&gameObject());
    }
  };
  GameObject& heroGo = world.CreateGameObject("hero");
  heroGo.SetTag("Hero");
  heroGo.AddComponent<BoxCollider2D>(Vec2{1, 1}, Vec2{}, true);
  Hero& hero = heroGo.AddComponent<Hero>();
  GameObject& enemyGo = world.CreateGameObject("enemy");
  enemyGo.transform().SetPosition({0.8f, 0, 0});
  enemyGo.AddComponent<BoxCollider2D>(Vec2{1, 1}, Vec2{}, true);
  Enemy& enemy = enemyGo.AddComponent<Enemy>();
  Step();
  EXPECT_TRUE(enemy.fighting);
  eng::Ref<GameObject> heroRef(heroGo);
  hero.dying = true;
  Step();
  EXPECT_FALSE(enemy.fighting);
  EXPECT_FALSE(heroRef);
  Step();
  EXPECT_FALSE(enemy.fighting);
}

TEST_F(Contacts, AHandlerThatDisablesAColliderKeepsBeginsAndEndsPaired) {
  GameObject& a = Box("A", {0, 0});
  Box("B", {0.6f, 0});
  Box("C", {-0.6f, 0});
  a.GetComponent<ContactLog>()->onEnter = [&](Collider2D&) { a.GetComponent<BoxCollider2D>()->SetEnabled(false); };
  Step();
  // B and C each saw A come and go, in that order, within the frame.
  auto seq = [&](const std::string& who) {
    std::string s;
    for (auto& l : log)
      if (l.rfind(who, 0) == 0) s += l + " ";
    return s;
  };
  EXPECT_EQ(seq("B"), "B+A B-A ");
  EXPECT_EQ(seq("C"), "C+A C-A ");
  log.clear();
  Step();
  EXPECT_EQ(Take(), "");
}

TEST_F(Contacts, InactiveObjectsGetNoContacts) {
  GameObject& parent = world.CreateGameObject("parent");
  GameObject& hidden = Box("Hidden", {0, 0});
  hidden.transform().SetParent(&parent.transform());
  parent.SetActive(false);
  Box("Seen", {0.5f, 0});
  Step();
  EXPECT_EQ(Take(), "");
  parent.SetActive(true);
  Step();
  EXPECT_EQ(Take(), "Hidden+Seen Seen+Hidden");
}

TEST_F(Contacts, LayerMatrixDecidesWhichPairsTouch) {
  world.Service<eng::PhysicsWorld>().SetLayerCollision(8, 9, false);
  Box("Hero", {0, 0}, true, 8);
  Box("Ally", {0.5f, 0}, true, 9);
  GameObject& enemy = Box("Enemy", {-0.6f, 0}, true, 10);
  Step();
  EXPECT_EQ(Take(), "Enemy+Hero Hero+Enemy");

  // Moving an object onto a layer that does not collide ends its contact on the next frame.
  enemy.SetLayer(9);
  Step();
  EXPECT_EQ(Take(), "Enemy-Hero Hero-Enemy");
  // Turning the pair on again in the matrix brings both back.
  world.Service<eng::PhysicsWorld>().SetLayerCollision(9, 8, true);
  Step();
  EXPECT_EQ(Take(), "Ally+Hero Enemy+Hero Hero+Ally Hero+Enemy");
}

TEST(PhysicsLayers, NamesAndMasks) {
  eng::World world;
  auto& physics = world.Service<eng::PhysicsWorld>();
  EXPECT_EQ(physics.NameToLayer("Default"), 0);
  physics.SetLayerName(8, "Enemy");
  physics.SetLayerName(9, "Hero");
  EXPECT_EQ(physics.NameToLayer("Enemy"), 8);
  EXPECT_EQ(physics.NameToLayer("Nothing"), -1);
  EXPECT_EQ(physics.GetMask({"Enemy", "Hero", "Nothing"}), (1 << 8) | (1 << 9));
  EXPECT_EQ(eng::Physics2D::GetMask({"Enemy"}), 1 << 8);
  EXPECT_TRUE(physics.GetLayerCollision(3, 30));
  eng::LogCapture capture;
  physics.SetLayerCollision(3, 32, false);
  EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "out of range"));
}

// The body follows the world placement of its object: moves, parents, scale, rotation, mirroring.
TEST(ColliderPlacement, FollowsWorldTransform) {
  eng::World world;
  auto& physics = world.Service<eng::PhysicsWorld>();
  GameObject& parent = world.CreateGameObject("parent");
  GameObject& other = world.CreateGameObject("other");
  other.transform().SetPosition({-5, 0, 0});
  GameObject& go = world.CreateGameObject("go", &parent.transform());
  auto& box = go.AddComponent<BoxCollider2D>(Vec2{1, 0.5f}, Vec2{1, 0}, true);
  auto hitsAt = [&](Vec2 p) { return physics.OverlapPoint(p) == &box; };

  struct Case {
    const char* what;
    std::function<void()> change;
    Vec2 inside, outside;
  };
  const Case cases[] = {
      {"offset from the origin", [] {}, {1.4f, 0.2f}, {0.4f, 0}},
      {"parent moved",
       [&] {
         parent.transform().SetPosition({10, 0, 0});
       },
       {11, 0},
       {1, 0}},
      {"parent scaled",
       [&] {
         parent.transform().SetLocalScale({2, 2, 1});
       },
       {12.9f, 0.45f},
       {13.1f, 0}},
      {"turned 90 degrees", [&] { parent.transform().SetLocalEulerZ(90); }, {9.6f, 2.9f}, {12, 0}},
      {"mirrored",
       [&] {
         parent.transform().SetLocalEulerZ(0);
         parent.transform().SetLocalScale({-1, 1, 1});
       },
       {9, 0.2f},
       {11, 0}},
      {"re-parented keeping local values",
       [&] { go.transform().SetParent(&other.transform(), false); },
       {-4, 0},
       {9, 0}},
      {"own position",
       [&] {
         go.transform().SetLocalPosition({0, 3, 0});
       },
       {-4, 3},
       {-4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_TRUE(hitsAt(c.inside));
    EXPECT_FALSE(hitsAt(c.outside));
  }
  // Size and offset changes take effect too.
  box.SetSize({4, 4});
  EXPECT_TRUE(hitsAt({-2.2f, 4.9f}));
  box.SetOffset({0, 0});
  EXPECT_TRUE(hitsAt({-6.9f, 1.1f}));
  EXPECT_FALSE(hitsAt({-2.2f, 4.9f}));
}

TEST(ColliderPlacement, PooledObjectIsFoundWhereItWasPutAfterActivation) {
  // A pool activates an object and places it afterwards, within one frame tick.
  eng::World world;
  GameObject& go = world.CreateGameObject("enemy");
  auto& box = go.AddComponent<BoxCollider2D>();
  world.Step(kDt);
  go.SetActive(false);
  go.SetActive(true);
  go.transform().SetPosition({7, 1, 0});
  EXPECT_EQ(eng::Physics2D::OverlapPoint({7, 1}), &box);
  EXPECT_EQ(eng::Physics2D::OverlapPoint({0, 0}), nullptr);
}

}  // namespace

namespace {

// Bodies that stand still sit out the steps; every way a contact can begin or end still shows:
// something moving into or out of a collider at rest, a collider appearing over one at rest, a
// resting collider changing layer or size, and two resting colliders never re-reported.
TEST_F(Contacts, CollidersAtRestStillBeginAndEndEveryContact) {
  world.Service<eng::PhysicsWorld>().SetLayerCollision(1, 2, false);
  GameObject& hero = Box("hero", {0, 0});
  GameObject& wall = Box("wall", {0.5f, 0});
  Step();
  EXPECT_EQ(Take(), "hero+wall wall+hero");
  for (int i = 0; i < 120; ++i) Step();  // both at rest
  EXPECT_EQ(Take(), "");

  GameObject& enemy = Box("enemy", {5, 0});
  for (int i = 0; i < 60; ++i) Step();
  enemy.transform().SetPosition({1.2f, 0, 0});  // walks into the resting wall only
  Step();
  EXPECT_EQ(Take(), "enemy+wall wall+enemy");
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_EQ(Take(), "");
  Box("late", {-0.2f, 0});  // appears over the resting hero and wall
  Step();
  EXPECT_EQ(Take(), "hero+late late+hero late+wall wall+late");

  wall.SetLayer(1);
  hero.SetLayer(2);  // the pair's layers no longer collide
  Step();
  EXPECT_EQ(Take(), "hero-wall wall-hero");
  wall.GetComponent<BoxCollider2D>()->SetSize({0.1f, 0.1f});  // shrinks away from the enemy and "late"
  Step();
  EXPECT_EQ(Take(), "enemy-wall late-wall wall-enemy wall-late");
  enemy.transform().SetPosition({5, 0, 0});
  Step();
  EXPECT_EQ(Take(), "");
}

}  // namespace

namespace {

// The events of a phase come by the moved collider's record (the order colliders were made), not
// by the order things moved or where they stand, then by the other's record; the moved collider
// is told first.
TEST_F(Contacts, EventsOfAFrameComeInRecordOrder) {
  GameObject& m0 = Box("M0", {0, 0});
  GameObject& m1 = Box("M1", {10, 0});
  Box("X", {0.8f, 0});
  Box("Y", {10.8f, 0});
  GameObject& n = Box("N", {20, 5});
  Box("P", {20.6f, 0});
  Box("Q", {19.4f, 0});  // left of P, made after it
  Step();
  log.clear();
  m1.transform().SetPosition({1.6f, 0, 0});  // from Y to X
  m0.transform().SetPosition({10, 0, 0});    // from X to Y
  n.transform().SetPosition({20, 0, 0});     // onto P and Q at once
  Step();
  const std::vector<std::string> expected = {"M0-X", "X-M0", "M0+Y", "Y+M0", "M1+X", "X+M1",
                                             "M1-Y", "Y-M1", "N+P",  "P+N",  "N+Q",  "Q+N"};
  EXPECT_EQ(log, expected);
}

TEST_F(Contacts, TriggerFlagChangesTakeEffectAtTheNextFrame) {
  GameObject& a = Box("A", {0, 0});
  GameObject& b = Box("B", {0.5f, 0});
  Step();
  EXPECT_EQ(Take(), "A+B B+A");
  a.GetComponent<BoxCollider2D>()->SetIsTrigger(false);  // B is still a trigger
  Step();
  EXPECT_EQ(Take(), "");
  b.GetComponent<BoxCollider2D>()->SetIsTrigger(false);
  Step();
  EXPECT_EQ(Take(), "A-B B-A");
  a.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  Step();
  EXPECT_EQ(Take(), "A+B B+A");
}

// A box that grows where it stands keeps its place in its row, and a box coming in from beyond
// its old width must still meet it.
TEST_F(Contacts, ABoxGrownInPlaceIsMetByABoxMovingIn) {
  GameObject& b = Box("B", {0, 0});
  GameObject& a = Box("A", {4, 0});
  Step();
  EXPECT_EQ(Take(), "");
  b.GetComponent<BoxCollider2D>()->SetSize({5, 1});  // now from x -2.5 to 2.5
  Step();
  EXPECT_EQ(Take(), "");
  a.transform().SetPosition({2.0f, 0, 0});
  Step();
  EXPECT_EQ(Take(), "A+B B+A");
}

/// Keeps the set of colliders its object is in contact with, from the begins and ends it gets.
class ContactSet : public eng::Component {
 public:
  void OnTriggerEnter2D(Collider2D& other) override {
    if (!touching.insert(&other).second) ADD_FAILURE() << gameObject().name() << " began twice";
  }
  void OnTriggerExit2D(Collider2D& other) override {
    if (touching.erase(&other) != 1) ADD_FAILURE() << gameObject().name() << " ended what it had not begun";
  }
  std::set<Collider2D*> touching;
};

// A crowd moving, turning, changing layer and flag, and switching on and off for many frames:
// after each frame every object's contacts are exactly the pairs that touch by Box2D's own test
// and that the layers and flags allow.
TEST(ContactsModel, CrowdMatchesEveryPairJudgedByBox2D) {
  eng::World world;
  auto& physics = world.Service<eng::PhysicsWorld>();
  for (int a = 0; a < 3; ++a)
    for (int b = a; b < 3; ++b) physics.SetLayerCollision(a, b, false);
  physics.SetLayerCollision(0, 1, true);
  physics.SetLayerCollision(1, 1, true);
  physics.SetLayerCollision(2, 0, true);

  std::mt19937 rng(11);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  struct Thing {
    GameObject* go;
    BoxCollider2D* box;
    ContactSet* set;
  };
  std::vector<Thing> things;
  for (int i = 0; i < 48; ++i) {
    GameObject& go = world.CreateGameObject("t" + std::to_string(i));
    go.SetLayer(static_cast<int>(rng() % 3));
    // A few stand tall across many bands; the rest are of the game's sizes.
    const Vec2 size = i % 12 == 0 ? Vec2{0.3f, 6.0f} : Vec2{0.1f + 1.4f * unit(rng), 0.1f + 1.4f * unit(rng)};
    go.transform().SetPosition({8 * unit(rng) - 4, 8 * unit(rng) - 4, 0});
    auto& box = go.AddComponent<BoxCollider2D>(size, Vec2{}, rng() % 4 != 0);
    things.push_back({&go, &box, &go.AddComponent<ContactSet>()});
  }

  auto touch = [](const Thing& a, const Thing& b) {
    auto shapeOf = [](const Thing& t, b2Transform& xf) {
      const Vec2 s = t.box->size();
      b2PolygonShape shape;
      shape.SetAsBox(s.x * 0.5f, s.y * 0.5f);
      shape.m_radius = 0;
      const auto p = t.go->transform().position();
      xf.Set(b2Vec2(p.x, p.y), t.go->transform().localEulerZ() * eng::kDeg2Rad);
      return shape;
    };
    b2Transform xa, xb;
    const b2PolygonShape sa = shapeOf(a, xa), sb = shapeOf(b, xb);
    return b2TestOverlap(&sa, 0, &sb, 0, xa, xb);
  };
  int contacts = 0;
  for (int frame = 0; frame < 300; ++frame) {
    for (Thing& t : things) {
      const float r = unit(rng);
      eng::Transform& tr = t.go->transform();
      if (r < 0.3f) {
        tr.Translate(Vec3{0.2f * unit(rng) - 0.1f, 0.2f * unit(rng) - 0.1f, 0});  // walks
      } else if (r < 0.32f) {
        tr.SetPosition({8 * unit(rng) - 4, 8 * unit(rng) - 4, 0});  // jumps anywhere
      } else if (r < 0.33f) {
        tr.SetLocalEulerZ(rng() % 2 ? 0.0f : 360 * unit(rng));
      } else if (r < 0.335f) {
        t.box->SetEnabled(!t.box->enabled());
      } else if (r < 0.34f) {
        t.go->SetLayer(static_cast<int>(rng() % 3));
      } else if (r < 0.345f) {
        t.box->SetIsTrigger(!t.box->isTrigger());
      }
    }
    world.Step(kDt);
    for (std::size_t i = 0; i < things.size(); ++i)
      for (std::size_t j = 0; j < things.size(); ++j) {
        if (i == j) continue;
        const Thing& a = things[i];
        const Thing& b = things[j];
        const bool allowed = a.box->enabled() && b.box->enabled() && (a.box->isTrigger() || b.box->isTrigger()) &&
                             physics.GetLayerCollision(a.go->layer(), b.go->layer());
        const bool expected = allowed && touch(a, b);
        ASSERT_EQ(a.set->touching.count(b.box) == 1, expected)
            << "frame " << frame << ": " << a.go->name() << " and " << b.go->name();
        contacts += expected ? 1 : 0;
      }
  }
  EXPECT_GT(contacts, 2000);  // the crowd is dense enough to mean something
}

}  // namespace
