// Two worlds side by side, stepped in turn on one thread and at the same time on two threads:
// each sees only its own objects through handles, queries, time, random draws and registries.
#include <gtest/gtest.h>

#include <cstdio>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_service.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_selection.h"

namespace {

constexpr int kSceneA = 950, kSceneB = 951;  // a scene with two walkers, one with three
constexpr const char* kWalker = "Test/Worlds/Walker";

/// What the components of one world saw, one line per observation (one per world, found
/// through the world's instance slot).
struct Trace : eng::Component {
  std::vector<std::string> lines;
  int made = 0;  // walkers made so far, for their names
  void Awake() override { gameObject().world().SetInstance(this); }
  static Trace& Here() { return *eng::World::Current().Instance<Trace>(); }
};

std::string Fixed(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  return buf;
}

/// Each frame notes what the static facades show it: frame, time, a random draw, the nearest
/// collider ahead and the pointer; flags anything that belongs to another world.
struct Probe : eng::Component {
  void Start() override { eng::UiSelection::Set(&gameObject()); }
  void Update() override {
    eng::World& mine = gameObject().world();
    auto hit = eng::Physics2D::Raycast(transform().position().xy(), {1, 0}, 100);
    std::string line = std::to_string(eng::Time::frameCount()) + " t=" + Fixed(eng::Time::time()) +
                       " r=" + std::to_string(eng::Random::Range(0, 1000000)) +
                       " ray=" + (hit ? hit->gameObject->name() : "-") + " x=" + Fixed(eng::Input::mousePosition().x);
    if (&eng::World::Current() != &mine) line += " FOREIGN-CURRENT";
    if (hit && &hit->gameObject->world() != &mine) line += " FOREIGN-HIT";
    eng::Camera* cam = eng::Camera::main();
    if (!cam || &cam->gameObject().world() != &mine) line += " FOREIGN-CAMERA";
    if (eng::UiSelection::Current() != &gameObject()) line += " FOREIGN-SELECTION";
    if (cam && mine.Service<eng::RenderService>().DrawOrder(*cam).size() !=
                   mine.FindObjectsOfType<eng::SpriteRenderer>().size())
      line += " FOREIGN-RENDERERS";
    Trace::Here().lines.push_back(line);
  }
};

/// Walks right at its own speed; leaves the world past x = 6. Overtaking makes contacts.
struct Walker : eng::Component {
  float speed = 1;
  void Update() override {
    transform().Translate({speed * eng::Time::deltaTime(), 0, 0});
    if (transform().position().x > 6) gameObject().world().Destroy(&gameObject());
  }
  void OnTriggerEnter2D(eng::Collider2D& other) override {
    std::string line = gameObject().name() + " meets " + other.gameObject().name();
    if (&other.gameObject().world() != &gameObject().world()) line += " FOREIGN-CONTACT";
    Trace::Here().lines.push_back(line);
  }
};

/// Sends a walker from x = 0.5 every half second, each faster than the last.
struct Spawner : eng::Component {
  void Start() override {
    InvokeRepeating(
        [this] {
          Trace& t = Trace::Here();
          eng::GameObject* go = eng::World::Current().Instantiate(*eng::Prefabs::Load(kWalker), {0.5f, 0, 0}, {});
          go->SetName("walker_" + std::to_string(++t.made));
          go->GetComponent<Walker>()->speed = 1 + 0.25f * static_cast<float>(t.made % 5);
        },
        0.5f, 0.5f);
  }
};

void BuildScene(eng::World& w, int walkers) {
  eng::GameObject& cam = w.CreateGameObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<eng::Camera>();
  w.CreateGameObject("Trace").AddComponent<Trace>();
  w.CreateGameObject("Probe").AddComponent<Probe>();
  w.CreateGameObject("Spawner").AddComponent<Spawner>();
  for (int i = 0; i < walkers; ++i) {
    eng::GameObject* go = w.Instantiate(*eng::Prefabs::Load(kWalker), {1.0f + i, 0, 0}, {});
    go->SetName("first_" + std::to_string(i));
  }
}

void Register() {
  eng::Prefabs::Register(kWalker, [](eng::GameObject& root) {
    root.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.5f, 0.5f}, eng::Vec2{}, true);
    root.AddComponent<eng::SpriteRenderer>();
    root.AddComponent<Walker>();
  });
  eng::SceneManager::Register(kSceneA, "WorldsA", [](eng::World& w) { BuildScene(w, 2); });
  eng::SceneManager::Register(kSceneB, "WorldsB", [](eng::World& w) { BuildScene(w, 3); });
}

std::size_t Foreign(const std::vector<std::string>& lines) {
  std::size_t n = 0;
  for (const std::string& l : lines) n += l.find("FOREIGN") != std::string::npos;
  return n;
}

/// Builds `scene` in a fresh world, steps it `frames` frames with the pointer at x = `pointer`,
/// and gives its trace; waits at `alive` (if given) once the world exists.
std::vector<std::string> Play(int scene, float pointer, int frames, std::latch* alive = nullptr) {
  eng::World w;
  if (alive) alive->arrive_and_wait();
  w.random().source.Seed(7);
  w.Service<eng::InputService>().MoveTo({pointer, 100});
  w.LoadSceneNow(scene);
  for (int i = 0; i < frames; ++i) w.Step(1.0f / 60.0f);
  return w.Instance<Trace>()->lines;
}

TEST(Worlds, SteppedInTurnOnOneThreadEachSeesItsOwn) {
  Register();
  eng::World a;
  eng::World b;  // the newer one: outside any entry point it is the thread's current world
  a.random().source.Seed(5);
  b.random().source.Seed(5);
  a.Service<eng::InputService>().MoveTo({100, 100});
  b.Service<eng::InputService>().MoveTo({200, 100});
  a.LoadSceneNow(kSceneA);
  b.LoadSceneNow(kSceneB);
  for (int i = 0; i < 240; ++i) {
    a.Step(1.0f / 60.0f);
    b.Step(1.0f / 30.0f);
  }
  const std::vector<std::string>& ta = a.Instance<Trace>()->lines;
  const std::vector<std::string>& tb = b.Instance<Trace>()->lines;
  EXPECT_EQ(Foreign(ta), 0u);
  EXPECT_EQ(Foreign(tb), 0u);
  EXPECT_EQ(a.activeSceneIndex(), kSceneA);
  EXPECT_EQ(b.activeSceneIndex(), kSceneB);
  // Each world's own time and pointer; the same seed gives both worlds the same draws, however
  // their frames interleave.
  ASSERT_FALSE(ta.empty());
  ASSERT_FALSE(tb.empty());
  auto part = [](const std::string& line, const char* from, const char* to) {
    std::size_t a = line.find(from), b = line.find(to);
    return line.substr(a, b - a);
  };
  EXPECT_EQ(part(ta.front(), "1 ", " r="), "1 t=0.0167");
  EXPECT_EQ(part(tb.front(), "1 ", " r="), "1 t=0.0333");
  EXPECT_EQ(part(ta.front(), " ray=", "\n"), " ray=first_0 x=100.0000");
  EXPECT_EQ(part(tb.back(), " x=", "\n"), " x=200.0000");
  EXPECT_EQ(part(ta.front(), " r=", " ray="), part(tb.front(), " r=", " ray="));
  // Walkers of A and B stood at the same places, but each world's contacts are its own.
  EXPECT_GT(a.FindObjectsOfType<Walker>().size(), 0u);
  EXPECT_NE(a.FindObjectsOfType<Walker>().size(), b.FindObjectsOfType<Walker>().size());

  // A handle reaches its own world's object whichever world is current, and an id of one world
  // names nothing in the other.
  eng::Ref<eng::GameObject> probeA(a.Find("Probe"));
  {
    eng::World::Scope in(b);
    EXPECT_EQ(&eng::World::Current(), &b);
    EXPECT_EQ(probeA.Get(), a.Find("Probe"));
    EXPECT_EQ(&eng::Camera::main()->gameObject().world(), &b);
    EXPECT_EQ(eng::Physics2D::world().BodyCount(), static_cast<int>(b.FindObjectsOfType<Walker>().size()));
  }
  EXPECT_EQ(b.Resolve(probeA.owner()), nullptr);
  EXPECT_EQ(a.Resolve(probeA.owner()), a.Find("Probe"));
}

// Frame time read inside a frame is the stepping world's, also after a call into another world
// from inside that frame; outside any frame it is the thread's newest world's.
TEST(Worlds, DeltaTimeIsTheSteppingWorldsThroughNestedCalls) {
  eng::World a;
  eng::World b;
  struct Reader : eng::Component {
    eng::World* other = nullptr;
    std::vector<float> seen;
    void Update() override {
      seen.push_back(eng::Time::deltaTime());
      {
        eng::World::Scope in(*other);
        seen.push_back(eng::Time::deltaTime());
      }
      seen.push_back(eng::Time::deltaTime());
    }
  };
  auto& reader = a.CreateGameObject("reader").AddComponent<Reader>();
  reader.other = &b;
  b.Step(0.5f);
  a.Step(0.25f);
  a.Step(0.25f);
  EXPECT_EQ(reader.seen, (std::vector<float>{0.25f, 0.5f, 0.25f, 0.25f, 0.5f, 0.25f}));
  EXPECT_EQ(eng::Time::deltaTime(), 0.5f);
}

TEST(Worlds, AHandleOfAWorldGoneNeverReachesALaterOne) {
  eng::Ref<eng::GameObject> gone;
  {
    eng::World w;
    gone.Reset(&w.CreateGameObject("first"));
  }
  // More worlds than there are directory slots, each with an object in the same slot and of the
  // same generation as the one gone.
  for (int i = 0; i < 1100; ++i) {
    eng::World w;
    eng::GameObject& go = w.CreateGameObject("later");
    ASSERT_EQ(go.id().index, gone.owner().index);
    ASSERT_EQ(go.id().generation, gone.owner().generation);
    ASSERT_FALSE(gone) << "world " << i;
  }
}

TEST(Worlds, SteppedAtOnceOnTwoThreadsEachReplaysAsAlone) {
  Register();
  const std::vector<std::string> aloneA = Play(kSceneA, 100, 600);
  const std::vector<std::string> aloneB = Play(kSceneB, 200, 600);
  ASSERT_EQ(Foreign(aloneA), 0u);
  ASSERT_EQ(Foreign(aloneB), 0u);
  ASSERT_NE(aloneA, aloneB);

  std::vector<std::string> atOnceA, atOnceB;
  std::latch alive(3);  // both worlds exist while this thread looks
  std::thread ta([&] { atOnceA = Play(kSceneA, 100, 600, &alive); });
  std::thread tb([&] { atOnceB = Play(kSceneB, 200, 600, &alive); });
  alive.arrive_and_wait();
  eng::World* seenHere = eng::World::CurrentOrNull();  // the workers' worlds are not this thread's
  ta.join();
  tb.join();
  EXPECT_EQ(seenHere, nullptr);
  EXPECT_EQ(atOnceA, aloneA);
  EXPECT_EQ(atOnceB, aloneB);
}

}  // namespace
