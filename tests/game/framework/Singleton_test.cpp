// Singleton bases and the MyHelper toolbox.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/ui_selection.h"
#include "game/framework/MyHelper.h"
#include "game/framework/Singleton.h"

namespace {

// Runs the singleton bases and the MyHelper functions in small worlds, with scenes registered
// under indices 910 to 913 and built by a callback on load. The persistent kind keeps its first
// instance across loads, while the plain kind points to the newest one and ends with its scene.
// Keeper, Battle, Quiet and ADSS carry just enough state to tell instances apart.
struct Keeper : lh::PersistentSingleton<Keeper> {
  int value = 0;
};
struct Battle : lh::Singleton<Battle> {
  int ticks = 0;
  void Update() override { ++ticks; }
};
struct Quiet : lh::MonoSingleton<Quiet> {};
struct ADSS : eng::Component {};

TEST(Singleton, PersistentKeepsTheFirstAndDestroysLaterCopiesAtTheEndOfTheFrame) {
  eng::World world;
  eng::SceneManager::Register(
      910, "SingletonA", [](eng::World& w) { w.CreateGameObject("Manager_Data").AddComponent<Keeper>().value = 1; });
  EXPECT_EQ(Keeper::Instance(), nullptr);  // nothing creates itself on demand
  world.LoadSceneNow(910);
  Keeper* first = Keeper::Instance();
  ASSERT_NE(first, nullptr);
  // Two made in one frame: the first stays, the second object goes at the end of the frame.
  struct MakeTwo : eng::Component {
    void Update() override {
      // Update runs again in the Step that reloads the scene, before the load takes place, so
      // without this flag a second copy would be made.
      if (done) return;
      done = true;
      second = &gameObject().world().CreateGameObject("dup").AddComponent<Keeper>();
    }
    bool done = false;
    Keeper* second = nullptr;
  };
  auto& maker = world.CreateGameObject("maker").AddComponent<MakeTwo>();
  world.Step(1 / 60.f);
  EXPECT_EQ(Keeper::Instance(), first);
  EXPECT_EQ(world.Find("dup"), nullptr);
  (void)maker;
  // Reloading the scene that made it: the carried-over instance and its value stay.
  first->value = 42;
  // This only asks for the load, which the next Step carries out at the end of its frame. The
  // scene's builder gives its Keeper the value 1, so reading 42 afterwards shows that the older
  // instance was kept.
  eng::SceneManager::LoadScene(910);
  world.Step(1 / 60.f);
  EXPECT_EQ(Keeper::Instance(), first);
  EXPECT_EQ(Keeper::Instance()->value, 42);
  EXPECT_EQ(world.FindObjectsOfType<Keeper>().size(), 1u);
  EXPECT_NE(world.Find("Manager_Data"), nullptr);
}

TEST(Singleton, PlainSingletonIsTheLastCreatedAndDoesNotSurviveALoad) {
  eng::World world;
  eng::SceneManager::Register(911, "SingletonB",
                              [](eng::World& w) { w.CreateGameObject("GameManager").AddComponent<Battle>(); });
  world.LoadSceneNow(911);
  Battle* a = Battle::Instance();
  auto& b = world.CreateGameObject("second").AddComponent<Battle>();
  EXPECT_EQ(Battle::Instance(), &b);
  world.Step(1 / 60.f);
  world.Step(1 / 60.f);
  EXPECT_EQ(a->ticks, 2);  // the earlier one keeps running, unreachable through Instance
  EXPECT_EQ(b.ticks, 2);
  // Taken while b is alive: the Ref turns empty when its object goes, whereas the plain reference
  // b and the pointer a must not be used after the load.
  eng::Ref<Battle> second(b);
  world.LoadSceneNow(911);
  EXPECT_FALSE(second);
  ASSERT_NE(Battle::Instance(), nullptr);
  EXPECT_EQ(Battle::Instance()->gameObject().name(), "GameManager");  // the new scene's
  auto& q = world.CreateGameObject("q").AddComponent<Quiet>();
  EXPECT_EQ(Quiet::GetInstance(), &q);
}

TEST(MyHelper, CreateFindsAnExistingOneOrMakesAPersistentObjectNamedAfterTheType) {
  eng::World world;
  eng::SceneManager::Register(912, "HelperA", [](eng::World&) {});
  eng::SceneManager::Register(913, "HelperB", [](eng::World& w) { w.CreateGameObject("holder").AddComponent<ADSS>(); });
  world.LoadSceneNow(913);
  ADSS* existing = lh::MyHelper::Create<ADSS>();
  EXPECT_EQ(existing->gameObject().name(), "holder");
  world.LoadSceneNow(912);  // the found one was not made persistent
  EXPECT_EQ(world.FindObjectOfType<ADSS>(), nullptr);
  ADSS* made = lh::MyHelper::Create<ADSS>();
  EXPECT_EQ(made->gameObject().name(), "ADSS");
  // This scene brings its own ADSS on "holder", so the check looks for the object by name rather
  // than by type.
  world.LoadSceneNow(913);
  EXPECT_NE(world.Find("ADSS"), nullptr);  // survives the load
}

TEST(MyHelper, FindChildPrefersADirectChildAtEachLevel) {
  eng::World world;
  eng::GameObject& root = world.CreateGameObject("root");
  eng::GameObject& first = world.CreateGameObject("first", &root.transform());
  // This one sits below the first child, so a plain depth-first search would meet it before the
  // direct one. Getting the direct one shows that a node's own children are compared before their
  // subtrees are entered.
  eng::GameObject& deep = world.CreateGameObject("Target", &first.transform());
  eng::GameObject& direct = world.CreateGameObject("Target", &root.transform());
  deep.AddComponent<ADSS>();
  EXPECT_EQ(lh::MyHelper::FindChild(&root.transform(), "Target"), &direct.transform());
  EXPECT_EQ(lh::MyHelper::FindChild(&first.transform(), "Target"), &deep.transform());
  EXPECT_EQ(lh::MyHelper::FindChild(&root.transform(), "first/Target"), &deep.transform());
  // The typed form settles on one object by name and then asks that object for the component. It
  // does not search on to the deep one, which does have an ADSS.
  EXPECT_EQ(lh::MyHelper::FindChild<ADSS>(&root.transform(), "Target"), nullptr);  // direct one has none
  EXPECT_EQ(lh::MyHelper::FindChild(&root.transform(), "none"), nullptr);
}

TEST(MyHelper, LookAtTargetAndSelection) {
  eng::World world;
  eng::GameObject& go = world.CreateGameObject("turret");
  world.Step(0.5f);
  // A zero vector gives no direction to turn to, so the rotation has to stay as it was.
  lh::MyHelper::LookAtTarget({0, 0, 0}, &go.transform(), 10);
  EXPECT_EQ(go.transform().rotation(), eng::Quat::Identity());
  lh::MyHelper::LookAtTarget({1, 0, 0}, &go.transform(), 10);  // 0.5 s × 10: all the way
  EXPECT_NEAR(go.transform().rotation().Rotate({0, 0, 1}).x, 1.0f, 1e-4f);
  EXPECT_EQ(lh::MyHelper::EventSystemCurrentObj(), "");
  eng::UiSelection::Set(&go);
  EXPECT_EQ(lh::MyHelper::EventSystemCurrentObj(), "turret");
  // The selection is held statically, not by this world, so it is cleared before the object it
  // points to goes away.
  eng::UiSelection::Clear();
}

}  // namespace
