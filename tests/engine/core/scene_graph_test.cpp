// Transforms, parenting and look-ups by name, tag, component type and child path.
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "support/recorder.h"

namespace {

// Checks a World's scene graph by changing objects and comparing what it then reports: transform
// arithmetic, marks left for watchers, activity, and look-ups by name, tag, type and path. Random
// ranges and host messages are covered as well. The table-driven tests on watchers and activity
// run their cases in order on the same objects, so each case starts from the state the one before
// it left. This helper allows 1e-4 per component because rotations leave rounding errors.
void ExpectNear(eng::Vec3 a, eng::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldValuesFollowParentsAndReparentingCanKeepThem) {
  eng::World world;
  eng::GameObject& parent = world.CreateGameObject("parent");
  eng::GameObject& child = world.CreateGameObject("child", &parent.transform());
  parent.transform().SetPosition({1, 2, 0});
  parent.transform().SetLocalEulerZ(90);
  parent.transform().SetLocalScale({2, 2, 1});
  // The parent's scale applies first, then its rotation, then its position: {1, 0, 0} doubles to
  // {2, 0, 0}, turns to {0, 2, 0}, and adding {1, 2, 0} gives {1, 4, 0}.
  child.transform().SetLocalPosition({1, 0, 0});
  ExpectNear(child.transform().position(), {1, 4, 0});  // turned 90 degrees and doubled
  EXPECT_NEAR(child.transform().rotation().EulerZ(), 90, 1e-3f);
  ExpectNear(child.transform().right(), {0, 1, 0});

  // The child's x axis points along world y, so y grows from 4 to 4.5. Under a parent scaled by 2
  // that is a local step of just 0.25.
  child.transform().Translate({0.5f, 0, 0});  // along its own x axis, not scaled
  ExpectNear(child.transform().position(), {1, 4.5f, 0});

  eng::GameObject& other = world.CreateGameObject("other");
  other.transform().SetPosition({-3, 0, 0});
  // The local position is recomputed against the new parent: {1, 4.5, 0} minus {-3, 0, 0} gives
  // {4, 4.5, 0}.
  child.transform().SetParent(&other.transform(), true);  // keep world position
  ExpectNear(child.transform().position(), {1, 4.5f, 0});
  ExpectNear(child.transform().localPosition(), {4, 4.5f, 0});
  // Here the world position jumps instead: {4, 4.5, 0} doubles to {8, 9, 0}, turns to {-9, 8, 0}
  // and lands at {-8, 10, 0}. The inverse has to lead from there back to the local values.
  child.transform().SetParent(&parent.transform(), false);  // keep local values
  ExpectNear(child.transform().localPosition(), {4, 4.5f, 0});
  ExpectNear(parent.transform().InverseTransformPoint(child.transform().position()), {4, 4.5f, 0});
  // The child now sits at {-3.5, 6, 0}. An inverse remembered from the time of scale 2 would
  // return half the local values.
  parent.transform().SetLocalScale({1, 1, 1});  // the way back follows every change
  ExpectNear(parent.transform().InverseTransformPoint(child.transform().position()), {4, 4.5f, 0});
  ExpectNear(parent.transform().InverseTransformPoint({1, 2, 0}), {0, 0, 0});
  // The offset from the parent is {0, 1, 0}; turned back by 90 degrees it becomes the local {1, 0,
  // 0}.
  child.transform().SetPosition({1, 3, 0});
  ExpectNear(child.transform().localPosition(), {1, 0, 0});
}

// A watched transform marks its watcher on every change of its world values, those that come
// from an ancestor included; others' changes, and unwatched transforms, mark nothing.
TEST(Transform, WatchersAreMarkedByChangesOfTheirTransformOrAnAncestor) {
  eng::World world;
  eng::GameObject& parent = world.CreateGameObject("parent");
  eng::GameObject& child = world.CreateGameObject("child", &parent.transform());
  eng::GameObject& other = world.CreateGameObject("other");
  eng::TransformMarks marks;
  marks.Reserve(100);
  eng::TransformWatch onParent{&marks, 3}, onChild{&marks, 70}, onOther{&marks, 5}, second{&marks, 6};
  parent.transform().Watch(onParent);
  child.transform().Watch(onChild);
  other.transform().Watch(onOther);
  other.transform().Watch(second);
  auto taken = [&] {
    std::vector<int> ids;
    // Take hands out the marked ids in ascending order and clears them. The order matters to the
    // comparison below: the expected 5, 6, 70 is not the order of registration, in which 70 came
    // before 5.
    marks.Take([&](int id) { ids.push_back(id); });
    return ids;
  };
  using Ids = std::vector<int>;

  struct Case {
    const char* what;
    std::function<void()> change;
    Ids marked;
  };
  // A layer change marks the object's own watcher but not the child's, since the child's values do
  // not depend on it. Re-parenting marks the child even though its world position is kept, and two
  // changes before one Take still give each id once.
  const Case cases[] = {
      {"nothing", [] {}, {}},
      {"child moved",
       [&] {
         child.transform().SetLocalPosition({1, 0, 0});
       },
       {70}},
      {"parent turned", [&] { parent.transform().SetLocalEulerZ(30); }, {3, 70}},
      {"two watchers, twice",
       [&] {
         other.transform().SetLocalScale({2, 2, 1});
         other.transform().SetPosition({4, 0, 0});
       },
       {5, 6}},
      {"layer of the parent", [&] { parent.SetLayer(4); }, {3}},
      {"re-parented", [&] { child.transform().SetParent(&other.transform(), true); }, {70}},
      {"new parent moved",
       [&] {
         other.transform().Translate({1, 0, 0});
       },
       {5, 6, 70}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_EQ(marks.any(), !c.marked.empty());
    EXPECT_EQ(taken(), c.marked);
    EXPECT_FALSE(marks.any());
  }
  // Removes one of two watchers on the same transform: 6 must still be marked, and 70 too, as the
  // child is still under other.
  other.transform().Unwatch(onOther);
  other.transform().SetPosition({0, 0, 0});
  EXPECT_EQ(taken(), (Ids{6, 70}));
}

TEST(Transform, ReparentingUnderAnInactiveParentDeactivates) {
  // Declared before the world and so destroyed after it, because the recorders write to it.
  test::Journal j;
  eng::World world;
  eng::GameObject& off = world.CreateGameObject("off");
  off.SetActive(false);
  eng::GameObject& go = world.CreateGameObject("go");
  go.AddComponent<test::Recorder>(j, "G");
  // Drops the calls recorded while the component was being added, so that what remains comes from
  // the re-parenting alone.
  j.Clear();
  go.transform().SetParent(&off.transform());
  EXPECT_FALSE(go.activeInHierarchy());
  EXPECT_EQ(j.Joined(), "G.OnDisable");
}

// Watchers of many objects skip them while the world's activity count stands: every change of an
// object's activity in the hierarchy moves it, changes that leave activity alone do not.
TEST(Transform, ActivityCountMovesWithEveryChangeOfActivity) {
  eng::World world;
  eng::GameObject& parent = world.CreateGameObject("parent");
  eng::GameObject& child = world.CreateGameObject("child", &parent.transform());
  eng::GameObject& off = world.CreateGameObject("off");
  off.SetActive(false);
  struct Case {
    const char* what;
    std::function<void()> act;
    bool moves;
  };
  // What counts is activity in the hierarchy, not the object's own flag. Switching the child off
  // under an inactive parent changes just its flag, so the count stands; switching the parent on
  // then moves it for the parent alone.
  const Case cases[] = {
      {"parent off: the child goes too", [&] { parent.SetActive(false); }, true},
      {"child off under an inactive parent", [&] { child.SetActive(false); }, false},
      {"parent on, child still off", [&] { parent.SetActive(true); }, true},
      {"child on", [&] { child.SetActive(true); }, true},
      {"already active", [&] { child.SetActive(true); }, false},
      {"moved",
       [&] {
         child.transform().SetPosition({1, 2, 0});
       },
       false},
      {"under an inactive parent", [&] { child.transform().SetParent(&off.transform()); }, true},
      {"back under an active one", [&] { child.transform().SetParent(&parent.transform()); }, true},
      {"made", [&] { world.CreateGameObject("new"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const unsigned long long before = world.activityEpoch();
    c.act();
    // Compares for a difference and not for an amount, as one call can change several objects: the
    // first case switches off both parent and child.
    EXPECT_EQ(world.activityEpoch() != before, c.moves);
  }
}

TEST(Lookup, ByNameTagTypeAndChildPath) {
  test::Journal j;
  eng::World world;
  eng::GameObject& a = world.CreateGameObject("Manager_Data");
  a.SetTag("UISun");
  // Shares its name with the first object, so that Find has a choice to make.
  eng::GameObject& b = world.CreateGameObject("Manager_Data");
  eng::GameObject& hidden = world.CreateGameObject("Hidden");
  hidden.SetActive(false);
  hidden.SetTag("UISun");
  eng::GameObject& kid = world.CreateGameObject("Kid", &hidden.transform());
  eng::GameObject& grandkid = world.CreateGameObject("Grand", &kid.transform());
  auto& rec = grandkid.AddComponent<test::Recorder>(j, "R");

  EXPECT_EQ(world.Find("Manager_Data"), &a);  // first in creation order
  EXPECT_EQ(world.Find("Hidden"), nullptr);   // active objects only
  EXPECT_EQ(world.FindWithTag("UISun"), &a);
  EXPECT_EQ(world.FindGameObjectsWithTag("UISun").size(), 1u);
  EXPECT_EQ(world.FindObjectOfType<test::Recorder>(), nullptr);
  EXPECT_EQ(world.FindObjectOfType<test::Recorder>(true), &rec);
  EXPECT_EQ(hidden.transform().Find("Kid/Grand"), &grandkid.transform());  // inactive included
  EXPECT_EQ(hidden.transform().Find("Grand"), nullptr);                    // direct children only
  std::vector<test::Recorder*> found;
  hidden.GetComponentsInChildren(found, true);
  EXPECT_EQ(found.size(), 1u);
  found.clear();
  // The starting object is itself inactive, so without the flag nothing below it counts, although
  // the recorder's own object was never switched off.
  hidden.GetComponentsInChildren(found, false);
  EXPECT_TRUE(found.empty());
  (void)b;
}

// Component classes for the look-ups by type: a base and a class made from it, an interface
// that is no component, held after the component part and before it, and a crowd of classes
// that share the look-up's memory of earlier answers.
struct Talker {
  virtual ~Talker() = default;
  // Each implementation returns its own number, so a call through a found pointer also shows that
  // it points at the right Talker part.
  virtual int Says() const = 0;
};
struct Walker : eng::Component {};
struct Runner : Walker {};
struct TalkingWalker : Walker, Talker {
  int Says() const override { return 1; }
};
// With the interface as first base, the Talker part lies elsewhere in the object than in
// TalkingWalker. A remembered answer for one class therefore cannot be applied to the other.
struct TalkerFirst : Talker, eng::Component {
  int Says() const override { return 2; }
};
template <int N>
struct Crowd : eng::Component {};

// The comma fold adds the components from left to right, so Crowd<N> ends up at index N, which
// CrowdFound relies on.
template <int... N>
void AddCrowd(eng::GameObject& go, std::integer_sequence<int, N...>) {
  (go.AddComponent<Crowd<N>>(), ...);
}
template <int... N>
int CrowdFound(const eng::GameObject& go, std::integer_sequence<int, N...>) {
  // dynamic_cast serves as an independent answer to compare with; the sum is the number of classes
  // for which both agree.
  return ((go.GetComponent<Crowd<N>>() == dynamic_cast<Crowd<N>*>(go.components()[N].get()) ? 1 : 0) + ...);
}

TEST(Lookup, ComponentByTypeFindsBasesAndInterfacesEveryTime) {
  eng::World world;
  eng::GameObject& go = world.CreateGameObject("go");
  auto& runner = go.AddComponent<Runner>();
  auto& talking = go.AddComponent<TalkingWalker>();
  auto& first = go.AddComponent<TalkerFirst>();
  eng::GameObject& other = world.CreateGameObject("other");
  auto& lone = other.AddComponent<TalkerFirst>();
  for (int round = 0; round < 3; ++round) {  // the first answer is worked out, the others remembered
    SCOPED_TRACE(round);
    // TalkingWalker is a Walker too, but the component added first wins.
    EXPECT_EQ(go.GetComponent<Walker>(), &runner);
    EXPECT_EQ(go.GetComponent<Runner>(), &runner);
    EXPECT_EQ(go.GetComponent<Talker>(), static_cast<Talker*>(&talking));
    EXPECT_EQ(go.GetComponent<Talker>()->Says(), 1);
    EXPECT_EQ(other.GetComponent<Talker>(), static_cast<Talker*>(&lone));
    EXPECT_EQ(other.GetComponent<Talker>()->Says(), 2);
    // A miss has to be repeated correctly as well: TalkerFirst is a component but no Walker.
    EXPECT_EQ(other.GetComponent<Walker>(), nullptr);
    EXPECT_EQ(other.GetComponent<TalkerFirst>(), &lone);
    std::vector<Talker*> talkers;
    go.GetComponents(talkers);
    EXPECT_EQ(talkers, (std::vector<Talker*>{&talking, &first}));
  }
  eng::GameObject& crowd = world.CreateGameObject("crowd");
  constexpr auto kCrowd = std::make_integer_sequence<int, 150>{};
  AddCrowd(crowd, kCrowd);
  // The second round asks for each class again after all 150 have passed through the shared
  // memory, so an entry overwritten by another class must not give a wrong answer.
  for (int round = 0; round < 2; ++round) EXPECT_EQ(CrowdFound(crowd, kCrowd), 150);
  EXPECT_EQ(crowd.GetComponent<Walker>(), nullptr);
}

TEST(Random, RangesFollowTheGameRules) {
  eng::RandomSource r(42);
  bool sawLo = false, sawTop = false;
  // Integer and float draws alternate on one source. The fixed seed makes the run repeatable, and
  // with five possible integers both 0 and 4 are sure to turn up in 20000 draws.
  for (int i = 0; i < 20000; ++i) {
    int v = r.Range(0, 5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);  // upper bound excluded
    sawLo |= v == 0;
    sawTop |= v == 4;
    float f = r.Range(-1.0f, 2.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawLo && sawTop);
  EXPECT_EQ(r.Range(3, 3), 3);  // equal bounds give that bound
  EXPECT_EQ(r.Range(7.5f, 7.5f), 7.5f);
  eng::RandomSource a(7), b(7);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Next(), b.Next());  // a seed replays
}

TEST(Random, QueuedResultsComeFirst) {
  eng::Random::Seed(1);
  eng::Random::QueueFloats({0.5f});
  // Integers and floats wait in separate queues, each served in the order given: 3, then 1.
  eng::Random::QueueInts({3, 1});
  EXPECT_EQ(eng::Random::Range(0.0f, 1.0f), 0.5f);
  EXPECT_EQ(eng::Random::Range(0, 5), 3);
  EXPECT_EQ(eng::Random::Range(0, 5), 1);
  // The queues are static, so a value left over would turn up in a later test.
  eng::Random::ClearQueues();
}

TEST(HostMessages, DeliveredOnTheMainThreadBetweenFramesToRegisteredOperations) {
  eng::World world;
  eng::LogCapture log;
  struct Receiver : eng::Component {
    std::vector<std::string> got;
    void Awake() override {
      // The handler captures this, so it is usable just as long as the component lives.
      RegisterHostOperation("RVCallBack", [this](const std::string& s) { got.push_back(s); });
    }
  };
  auto& r = world.CreateGameObject("ADSS").AddComponent<Receiver>();
  std::thread host([] { eng::HostMessages::Post("ADSS", "RVCallBack", "ok"); });
  // Joining first makes sure the message has been posted, so the empty list below shows queueing
  // and not a slow thread.
  host.join();
  EXPECT_TRUE(r.got.empty());  // queued, not delivered inside Post
  world.Step(test::kDt);
  EXPECT_EQ(r.got, std::vector<std::string>{"ok"});
  // Two ways to miss: an existing object without such an operation, and no object of that name.
  // Both end in a warning at the next step.
  eng::HostMessages::Post("ADSS", "Unknown", "");
  eng::HostMessages::Post("Nobody", "RVCallBack", "");
  world.Step(test::kDt);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Unknown"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Nobody"));
}

}  // namespace
