// Lifecycle order and immediacy of scene objects and components.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "support/recorder.h"

using test::Journal;
using test::Recorder;

namespace {

eng::Prefab& RecorderPrefab(Journal& j, const char* path, bool active = true) {
  return eng::Prefabs::Register(
      path,
      [&j](eng::GameObject& root) {
        root.AddComponent<Recorder>(j, "A");
        root.AddComponent<Recorder>(j, "B");
        eng::GameObject& child = root.world().CreateGameObject("child", &root.transform());
        child.AddComponent<Recorder>(j, "C");
      },
      active);
}

TEST(Lifecycle, ActiveTemplateRunsCreationThenActivationInsideTheCreatingCall) {
  Journal j;  // outlives the world, which journals its own teardown
  eng::World world;
  eng::GameObject* go = world.Instantiate(RecorderPrefab(j, "Test/Lifecycle/Active"));
  EXPECT_EQ(j.Joined(), "A.Awake B.Awake C.Awake A.OnEnable B.OnEnable C.OnEnable");
  j.Clear();
  world.Step(test::kDt);
  EXPECT_EQ(j.Joined(), "A.Start B.Start C.Start A.Update B.Update C.Update");
  j.Clear();
  go->SetActive(false);  // deactivation inside the call
  EXPECT_EQ(j.Joined(), "A.OnDisable B.OnDisable C.OnDisable");
  j.Clear();
  world.Step(test::kDt);
  EXPECT_EQ(j.Joined(), "");  // inactive objects get no ticks
  go->SetActive(true);
  EXPECT_EQ(j.Joined(), "A.OnEnable B.OnEnable C.OnEnable");  // no second creation
  j.Clear();
  world.Step(test::kDt);
  EXPECT_EQ(j.Joined(), "A.Update B.Update C.Update");  // no second first tick
}

TEST(Lifecycle, InactiveTemplateWaitsForItsFirstActivation) {
  Journal j;  // outlives the world, which journals its own teardown
  eng::World world;
  eng::GameObject* go = world.Instantiate(RecorderPrefab(j, "Test/Lifecycle/Inactive", false));
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(j.Joined(), "");
  go->SetActive(true);
  EXPECT_EQ(j.Joined(), "A.Awake B.Awake C.Awake A.OnEnable B.OnEnable C.OnEnable");
}

TEST(Lifecycle, InactiveChildIsCreatedOnlyWhenItBecomesActive) {
  Journal j;  // outlives the world, which journals its own teardown
  eng::World world;
  eng::GameObject& parent = world.CreateGameObject("parent");
  eng::GameObject& child = world.CreateGameObject("child", &parent.transform());
  child.SetActive(false);
  child.AddComponent<Recorder>(j, "C");
  EXPECT_EQ(j.Joined(), "");
  parent.SetActive(false);
  child.SetActive(true);  // still inactive in the hierarchy
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(j.Joined(), "");
  parent.SetActive(true);
  EXPECT_EQ(j.Joined(), "C.Awake C.OnEnable");
}

TEST(Lifecycle, AddComponentOnActiveObjectRunsCreationAndActivationAtOnce) {
  Journal j;  // outlives the world, which journals its own teardown
  eng::World world;
  eng::GameObject& go = world.CreateGameObject("go");
  go.AddComponent<Recorder>(j, "A");
  EXPECT_EQ(j.Joined(), "A.Awake A.OnEnable");
}

TEST(Lifecycle, DestructionIsDeferredToTheEndOfTheFrameAndHandlesReadAbsentAfter) {
  Journal j;  // outlives the world, which journals its own teardown
  eng::World world;
  eng::GameObject* go = world.Instantiate(RecorderPrefab(j, "Test/Lifecycle/Destroy"));
  auto* a = go->GetComponent<Recorder>();
  eng::Ref<Recorder> ref(a);
  eng::Ref<eng::GameObject> goRef(go);
  eng::Ref<eng::Transform> childRef(go->transform().GetChild(0));
  world.Step(test::kDt);
  j.Clear();
  world.Destroy(go);
  EXPECT_TRUE(ref);  // still there until the frame ends
  EXPECT_EQ(j.Joined(), "");
  world.Step(test::kDt);
  EXPECT_EQ(j.Joined(),
            "A.Update B.Update C.Update A.OnDisable B.OnDisable C.OnDisable A.OnDestroy B.OnDestroy C.OnDestroy");
  EXPECT_FALSE(ref);
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST(Lifecycle, StaleHandleNeverReachesTheObjectReusingTheSlot) {
  eng::World world;
  eng::GameObject& a = world.CreateGameObject("a");
  eng::Ref<eng::GameObject> old(a);
  world.Destroy(&a);
  world.Step(test::kDt);
  eng::GameObject& b = world.CreateGameObject("b");  // reuses the freed slot
  EXPECT_EQ(b.id().index, old.owner().index);
  EXPECT_FALSE(old);
  EXPECT_TRUE(eng::Ref<eng::GameObject>(b));
}

TEST(Lifecycle, HandlesFromAnEndedWorldReadAbsentInTheNext) {
  eng::Ref<eng::GameObject> old;
  {
    eng::World w1;
    old.Reset(&w1.CreateGameObject("x"));
    EXPECT_TRUE(old);
  }
  eng::World w2;
  w2.CreateGameObject("y");
  EXPECT_FALSE(old);
}

TEST(Lifecycle, ExecutionOrderThenCreationOrder) {
  Journal j;  // outlives the world, which journals its own teardown
  eng::World world;
  world.CreateGameObject("late").AddComponent<Recorder>(j, "late", 100);
  world.CreateGameObject("a").AddComponent<Recorder>(j, "a", 0);
  world.CreateGameObject("early").AddComponent<Recorder>(j, "early", -5);
  world.CreateGameObject("b").AddComponent<Recorder>(j, "b", 0);
  world.Step(test::kDt);
  j.Clear();
  world.Step(test::kDt);
  EXPECT_EQ(j.Joined(), "early.Update a.Update b.Update late.Update");
}

// A component of an execution order no one had before, made during the ticks, takes its place
// among the orders without the pass ticking anyone twice or skipping the orders after it.
TEST(Lifecycle, ANewExecutionOrderMadeDuringTheTicksLeavesThePassInPlace) {
  Journal j;  // outlives the world, which journals its own teardown
  eng::World world;
  struct Maker : eng::Component {
    Journal* j = nullptr;
    int order = 0;
    void Update() override {
      if (order == 0) return;
      gameObject().world().CreateGameObject("new").AddComponent<Recorder>(*j, "N" + std::to_string(order), order);
      order = 0;
    }
  };
  world.CreateGameObject("a").AddComponent<Recorder>(j, "a", 0);
  auto& maker = world.CreateGameObject("m").AddComponent<Maker>();
  maker.j = &j;
  world.CreateGameObject("late").AddComponent<Recorder>(j, "late", 10);
  world.Step(test::kDt);
  const std::pair<int, const char*> frames[] = {
      {-5, "a.Update N-5.Awake N-5.OnEnable late.Update"},                    // before the order being walked
      {5, "N-5.Start N-5.Update a.Update N5.Awake N5.OnEnable late.Update"},  // between two
      {20, "N5.Start N-5.Update a.Update N20.Awake N20.OnEnable N5.Update late.Update"},  // after all
      {0, "N20.Start N-5.Update a.Update N5.Update late.Update N20.Update"},
  };
  for (const auto& [order, expected] : frames) {
    maker.order = order;
    j.Clear();
    world.Step(test::kDt);
    EXPECT_EQ(j.Joined(), expected) << order;
  }
}

// A component that, on its frame tick, makes another object and activates a third.
class Spawner : public eng::Component {
 public:
  Spawner(Journal& j, eng::GameObject* sleeper) : j_(j), sleeper_(sleeper) {}
  void Update() override {
    if (done_) return;
    done_ = true;
    gameObject().world().CreateGameObject("new").AddComponent<Recorder>(j_, "N");
    sleeper_->SetActive(true);
  }

 private:
  Journal& j_;
  eng::Ref<eng::GameObject> sleeper_;
  bool done_ = false;
};

TEST(Lifecycle, ComponentsMadeDuringTheTicksStartInTheNextFrame) {
  Journal j;  // outlives the world, which journals its own teardown
  eng::World world;
  eng::GameObject& sleeper = world.CreateGameObject("sleeper");
  sleeper.AddComponent<Recorder>(j, "S");
  sleeper.SetActive(false);
  world.CreateGameObject("spawner").AddComponent<Spawner>(j, &sleeper);
  j.Clear();
  world.Step(test::kDt);
  EXPECT_EQ(j.Joined(), "N.Awake N.OnEnable S.OnEnable");
  j.Clear();
  world.Step(test::kDt);
  EXPECT_EQ(j.Joined(), "S.Start N.Start S.Update N.Update");
}

// Runs `act` once, on its next frame tick.
struct Switcher : eng::Component {
  std::function<void()> act;
  void Update() override {
    if (act) std::exchange(act, nullptr)();
  }
};

// Pooled objects handed out and put away during the ticks: one handed out later in the order
// ticks in this frame, in its own place; one earlier waits for the next frame; one put away
// before its turn does not tick; putting away what already ticked (the switcher itself too)
// skips nobody.
TEST(Lifecycle, ObjectsSwitchedDuringTheTicksKeepTheirPlaceInTheOrder) {
  Journal j;  // outlives the world, which journals its own teardown
  eng::World world;
  auto make = [&](const char* name) -> eng::GameObject& {
    eng::GameObject& go = world.CreateGameObject(name);
    go.AddComponent<Recorder>(j, name);
    return go;
  };
  eng::GameObject& a0 = make("a0");
  eng::GameObject& a = make("a");
  eng::GameObject& p = world.CreateGameObject("p");
  auto& switcher = p.AddComponent<Switcher>();
  eng::GameObject& b = make("b");
  eng::GameObject& c = make("c");
  make("d");
  eng::GameObject& e = make("e");
  world.Step(test::kDt);  // everyone started
  a0.SetActive(false);
  c.SetActive(false);
  switcher.act = [&] {
    a0.SetActive(true);
    a.SetActive(false);
    c.SetActive(true);
    e.SetActive(false);
    p.SetActive(false);
  };
  j.Clear();
  world.Step(test::kDt);  // the switcher's first tick
  EXPECT_EQ(j.Joined(), "a.Update a0.OnEnable a.OnDisable c.OnEnable e.OnDisable b.Update c.Update d.Update");
  j.Clear();
  world.Step(test::kDt);
  EXPECT_EQ(j.Joined(), "a0.Update b.Update c.Update d.Update");
  (void)b;
}

// A component idle until something happens leaves the ticks; woken, it ticks again in its own
// place: in this frame when its turn is still to come, from the next frame when it is past. It
// stays asleep through a deactivation, and a wake while inactive lists it from its activation.
struct Napper : eng::Component {
  Journal* j = nullptr;
  const char* label = "";
  bool idle = false;
  void Update() override {
    j->Add(std::string(label) + ".Update");
    if (idle) Sleep();
  }
  using eng::Component::Wake;
};

TEST(Lifecycle, ASleepingComponentTicksAgainInItsPlaceOnceWoken) {
  Journal j;
  eng::World world;
  auto make = [&](const char* name) -> Napper& {
    auto& n = world.CreateGameObject(name).AddComponent<Napper>();
    n.j = &j;
    n.label = name;
    return n;
  };
  Napper& a = make("a");
  auto& waker = world.CreateGameObject("w").AddComponent<Switcher>();
  Napper& b = make("b");
  Napper& c = make("c");
  world.Step(test::kDt);
  a.idle = b.idle = c.idle = true;
  world.Step(test::kDt);  // each ticks once more, then sleeps
  j.Clear();
  world.Step(test::kDt);
  EXPECT_EQ(j.Joined(), "");

  a.idle = b.idle = false;
  waker.act = [&] {
    a.Wake();  // its turn has passed: from the next frame
    b.Wake();  // its turn is to come: in this frame
  };
  world.Step(test::kDt);
  EXPECT_EQ(j.Joined(), "b.Update");
  j.Clear();
  world.Step(test::kDt);
  EXPECT_EQ(j.Joined(), "a.Update b.Update");

  c.gameObject().SetActive(false);
  c.gameObject().SetActive(true);
  j.Clear();
  world.Step(test::kDt);
  EXPECT_EQ(j.Joined(), "a.Update b.Update");  // still asleep
  c.gameObject().SetActive(false);
  c.idle = false;
  c.Wake();
  world.Step(test::kDt);
  j.Clear();
  c.gameObject().SetActive(true);
  world.Step(test::kDt);
  EXPECT_EQ(j.Joined(), "a.Update b.Update c.Update");
}

TEST(Lifecycle, DisablingAComponentStopsItsTicksOnly) {
  Journal j;  // outlives the world, which journals its own teardown
  eng::World world;
  eng::GameObject& go = world.CreateGameObject("go");
  auto& a = go.AddComponent<Recorder>(j, "A");
  go.AddComponent<Recorder>(j, "B");
  world.Step(test::kDt);
  j.Clear();
  a.SetEnabled(false);
  EXPECT_EQ(j.Joined(), "A.OnDisable");
  j.Clear();
  world.Step(test::kDt);
  EXPECT_EQ(j.Joined(), "B.Update");
}

TEST(Lifecycle, TimeScaleZeroStillTicksWithZeroDelta) {
  eng::World world;
  struct DeltaProbe : eng::Component {
    std::vector<float> seen;
    void Update() override { seen.push_back(eng::Time::deltaTime()); }
  };
  auto& probe = world.CreateGameObject("p").AddComponent<DeltaProbe>();
  world.Step(0.5f);
  world.SetTimeScale(0);
  world.Step(0.5f);
  world.SetTimeScale(2);
  world.Step(0.5f);
  ASSERT_EQ(probe.seen.size(), 3u);
  EXPECT_FLOAT_EQ(probe.seen[0], 0.5f);
  EXPECT_FLOAT_EQ(probe.seen[1], 0.0f);
  EXPECT_FLOAT_EQ(probe.seen[2], 1.0f);
  EXPECT_DOUBLE_EQ(world.time(), 1.5);
  EXPECT_DOUBLE_EQ(world.realtime(), 1.5);
}

// Fast-forward: a Step runs whole frames of the same delta, never one larger delta, and only the
// last of them is drawn; at time scale 0 all of them stand still.
TEST(Lifecycle, StepsPerFrameRunWholeFramesOfTheSameDeltaAndDrawTheLast) {
  eng::World world;
  struct Probe : eng::Component {
    std::vector<float> seen;
    void Update() override { seen.push_back(eng::Time::deltaTime()); }
  };
  struct DrawCount : eng::WorldService {
    explicit DrawCount(eng::World&) {}
    int drawn = 0, input = 0;
    void OnInputPhase() override { ++input; }
    void OnRenderPhase() override { ++drawn; }
  };
  auto& probe = world.CreateGameObject("p").AddComponent<Probe>();
  auto& count = world.Service<DrawCount>();
  world.SetStepsPerFrame(3);
  world.Step(0.25f);
  EXPECT_EQ(probe.seen, (std::vector<float>{0.25f, 0.25f, 0.25f}));
  EXPECT_EQ(world.frameCount(), 3u);
  EXPECT_DOUBLE_EQ(world.time(), 0.75);
  EXPECT_EQ(count.input, 3);
  EXPECT_EQ(count.drawn, 1);

  world.SetTimeScale(0);
  world.Step(0.25f);
  EXPECT_DOUBLE_EQ(world.time(), 0.75);  // paused: nothing moves, however fast
  world.SetTimeScale(1);
  world.SetStepsPerFrame(0);  // clamped to 1
  EXPECT_EQ(world.stepsPerFrame(), 1);
  world.SetStepsPerFrame(99);
  EXPECT_EQ(world.stepsPerFrame(), eng::World::kMaxStepsPerFrame);
}

// Each moment of the frame calls the services that have something for it, in the order made and
// in every frame; one made during a moment is called in it too, as the last.
TEST(Lifecycle, ServicesAreCalledInOrderAtTheMomentsTheyHave) {
  Journal j;
  eng::World world;
  struct Late : eng::WorldService {
    explicit Late(eng::World&) {}
    Journal* j = nullptr;
    void OnLatePhase() override { j->Add("L.late"); }
  };
  struct Both : eng::WorldService {
    explicit Both(eng::World&) {}
    Journal* j = nullptr;
    void OnInputPhase() override { j->Add("B.input"); }
    void OnLatePhase() override { j->Add("B.late"); }
  };
  struct Made : eng::WorldService {
    explicit Made(eng::World&) {}
    Journal* j = nullptr;
    void OnInputPhase() override { j->Add("M.input"); }
  };
  struct Maker : eng::WorldService {
    explicit Maker(eng::World& w) : world(w) {}
    eng::World& world;
    Journal* j = nullptr;
    void OnInputPhase() override {
      j->Add("K.input");
      if (!world.FindService<Made>()) world.Service<Made>().j = j;
    }
    void OnEndFrame() override { j->Add("K.end"); }
  };
  world.Service<Late>().j = &j;
  world.Service<Both>().j = &j;
  world.Service<Maker>().j = &j;
  for (int frame = 0; frame < 3; ++frame) world.Step(test::kDt);
  const std::string later = "B.input K.input M.input L.late B.late K.end";
  EXPECT_EQ(j.Joined(), later + " " + later + " " + later);
}

}  // namespace

namespace {

// Activation steps that activate and deactivate other objects (a pool handing out a copy from
// inside another copy's activation) each run in full, in order, at every level of nesting.
struct Chain : eng::Component {
  Chain(test::Journal& journal, std::string name) : j(&journal), label(std::move(name)) {}
  test::Journal* j;
  std::string label;
  eng::GameObject* activate = nullptr;
  eng::GameObject* deactivate = nullptr;
  void OnEnable() override {
    j->Add(label + ".OnEnable");
    if (activate) activate->SetActive(true);
    if (deactivate) deactivate->SetActive(false);
  }
  void OnDisable() override { j->Add(label + ".OnDisable"); }
};

TEST(Lifecycle, ActivationsNestedInActivationStepsEachRunFully) {
  test::Journal j;  // outlives the world, which journals its own teardown
  eng::World world;
  auto make = [&](const char* name, eng::Transform* parent = nullptr) -> Chain& {
    eng::GameObject& go = world.CreateGameObject(name, parent);
    auto& c = go.AddComponent<Chain>(j, name);
    go.SetActive(false);
    return c;
  };
  Chain& a = make("a");
  Chain& a1 = make("a1", &a.transform());
  a1.gameObject().SetActive(true);  // active itself, inactive through its parent
  Chain& b = make("b");
  Chain& b1 = make("b1", &b.transform());
  b1.gameObject().SetActive(true);
  Chain& c = make("c");
  c.gameObject().SetActive(true);
  j.Clear();
  a.activate = &b.gameObject();    // a's activation hands out b (and its child)
  b.deactivate = &c.gameObject();  // whose activation puts c away
  a.gameObject().SetActive(true);
  EXPECT_EQ(j.Joined(), "a.OnEnable b.OnEnable c.OnDisable b1.OnEnable a1.OnEnable");
  j.Clear();
  a.gameObject().SetActive(false);
  EXPECT_EQ(j.Joined(), "a.OnDisable a1.OnDisable");
  EXPECT_TRUE(b1.gameObject().activeInHierarchy());
}

// A creation step that builds a scene at once frees the copy it belongs to: the rest of that copy
// gets no steps, while the new scene's objects get theirs.
TEST(Lifecycle, ACopyFreedByItsOwnCreationStepGetsNoFurtherSteps) {
  static test::Journal j;  // outlives the world, which journals its own teardown
  j.Clear();
  struct LoadAtOnce : eng::Component {
    void Awake() override { gameObject().world().LoadSceneNow(960); }
  };
  eng::SceneManager::Register(960, "Test/Lifecycle/AtOnce",
                              [](eng::World& w) { w.CreateGameObject("s").AddComponent<test::Recorder>(j, "S"); });
  eng::Prefab& prefab = eng::Prefabs::Register("Test/Lifecycle/LoadsAtOnce", [](eng::GameObject& root) {
    root.AddComponent<LoadAtOnce>();
    root.AddComponent<test::Recorder>(j, "R");
    root.world().CreateGameObject("child", &root.transform()).AddComponent<test::Recorder>(j, "C");
  });
  eng::World world;
  world.Instantiate(prefab);
  EXPECT_EQ(j.Joined(), "S.Awake S.OnEnable");
  EXPECT_EQ(world.Find("child"), nullptr);
  EXPECT_NE(world.Find("s"), nullptr);
}

}  // namespace
