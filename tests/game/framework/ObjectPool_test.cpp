// Pools: set-up order, the growth rule, placement after activation, and the failure cases.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/pool_census.h"
#include "game/framework/ObjectPoolManager.h"

namespace {

// Remembers where its object stood when it was activated.
struct Pooled : eng::Component {
  eng::Vec3 seenOnEnable{};
  int enables = 0, starts = 0;
  void OnEnable() override {
    seenOnEnable = transform().position();
    ++enables;
  }
  void Start() override { ++starts; }
};

eng::Prefab& Template(const std::string& path) {
  return eng::Prefabs::Register(path, [](eng::GameObject& root) { root.AddComponent<Pooled>(); });
}

class PoolTest : public ::testing::Test {
 protected:
  // A manager with one enemy pool per (template, size).
  lh::ObjectPoolManager& Manager(std::vector<std::pair<eng::Prefab*, int>> pools) {
    auto& m = world.CreateGameObject("ObjectPoolManager").AddComponent<lh::ObjectPoolManager>();
    for (auto [p, n] : pools) m.enemy.emplace_back(p, n);
    world.Step(1 / 60.f);  // first tick builds the pools
    return m;
  }
  eng::World world;
  eng::Prefab& a = Template("Test/Pool/A");
  eng::Prefab& b = Template("Test/Pool/B");
};

TEST_F(PoolTest, SetUpMakesNamedHoldersAndInactiveCopies) {
  auto& m = Manager({{&a, 2}, {&b, 0}});
  eng::GameObject* holder = world.Find("Pool: A");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->transform().parent(), &m.transform());
  EXPECT_EQ(holder->transform().position(), (eng::Vec3{-100, -100, -100}));
  EXPECT_EQ(holder->transform().childCount(), 2);
  EXPECT_FALSE(holder->transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_EQ(m.enemy[1].RuntimeSize(), 0);
  EXPECT_NE(world.Find("Pool: B"), nullptr);
}

TEST_F(PoolTest, GrowsByOneWheneverTheFrontCopyIsBusy) {
  auto& m = Manager({{&a, 2}});
  eng::GameObject* c1 = lh::ObjectPoolManager::Release(&a, {1, 0, 0});
  eng::GameObject* c2 = lh::ObjectPoolManager::Release(&a, {2, 0, 0});
  eng::GameObject* c3 = lh::ObjectPoolManager::Release(&a, {3, 0, 0});
  EXPECT_NE(c1, c2);
  EXPECT_NE(c3, c1);
  EXPECT_NE(c3, c2);
  EXPECT_EQ(m.enemy[0].RuntimeSize(), 3);
  // Copy 2 freed early, copy 1 still busy at the front: a fourth copy is made, 2 waits its turn.
  c2->SetActive(false);
  eng::GameObject* c4 = lh::ObjectPoolManager::Release(&a);
  EXPECT_NE(c4, c2);
  EXPECT_EQ(m.enemy[0].RuntimeSize(), 4);
  c1->SetActive(false);
  EXPECT_EQ(lh::ObjectPoolManager::Release(&a), c1);  // the front copy is free again
  EXPECT_EQ(lh::ObjectPoolManager::Release(&a), c2);
}

// The world's census: each pool with the copies it started with and the most it held (a pool
// never shrinks, so the most is its size), and the most objects alive at the end of a frame.
TEST_F(PoolTest, TheWorldsCensusKeepsEachPoolsStartAndLargestSize) {
  Manager({{&a, 2}, {&b, 0}});
  std::vector<eng::GameObject*> out;
  for (int i = 0; i < 3; ++i) out.push_back(lh::ObjectPoolManager::Release(&a));
  out.push_back(lh::ObjectPoolManager::Release(&b));
  for (eng::GameObject* c : out) c->SetActive(false);
  lh::ObjectPoolManager::Release(&a);  // a free copy again: no growth
  const auto* census = world.FindService<eng::PoolCensus>();
  ASSERT_NE(census, nullptr);
  ASSERT_EQ(census->Pools().size(), 2u);
  const eng::PoolCensus::Pool& pa = census->Pools()[0];
  const eng::PoolCensus::Pool& pb = census->Pools()[1];
  EXPECT_EQ(pa.name, "A");
  EXPECT_EQ(pa.initial, 2);
  EXPECT_EQ(pa.peak, 3);
  EXPECT_EQ(pb.name, "B");
  EXPECT_EQ(pb.initial, 0);
  EXPECT_EQ(pb.peak, 1);

  world.Step(1 / 60.f);
  const std::size_t most = world.ObjectCount();
  EXPECT_EQ(census->peakObjects(), most);
  world.Destroy(world.Find("ObjectPoolManager"));
  world.Step(1 / 60.f);
  EXPECT_LT(world.ObjectCount(), most);
  EXPECT_EQ(census->peakObjects(), most);
}

TEST_F(PoolTest, SizeZeroMakesItsFirstCopyOnTheFirstRequest) {
  auto& m = Manager({{&b, 0}});
  EXPECT_EQ(m.enemy[0].RuntimeSize(), 0);
  EXPECT_NE(lh::ObjectPoolManager::Release(&b), nullptr);
  EXPECT_EQ(m.enemy[0].RuntimeSize(), 1);
}

TEST_F(PoolTest, ActivationSeesThePreviousPlaceAndFirstTickRunsOncePerCopy) {
  Manager({{&a, 1}});
  eng::GameObject* c = lh::ObjectPoolManager::Release(&a, {5, 6, 0});
  auto* p = c->GetComponent<Pooled>();
  EXPECT_EQ(p->seenOnEnable, (eng::Vec3{-100, -100, -100}));  // still under the pool holder
  EXPECT_EQ(c->transform().position(), (eng::Vec3{5, 6, 0}));
  world.Step(1 / 60.f);
  c->SetActive(false);
  EXPECT_EQ(lh::ObjectPoolManager::Release(&a, {7, 0, 0}), c);
  EXPECT_EQ(p->seenOnEnable, (eng::Vec3{5, 6, 0}));
  world.Step(1 / 60.f);
  EXPECT_EQ(p->starts, 1);
  EXPECT_EQ(p->enables, 3);  // inside its creation, then two hand-outs
}

TEST_F(PoolTest, UnregisteredTemplateHandsOutNothingWithAnError) {
  Manager({{&a, 1}});
  eng::LogCapture log;
  eng::Prefab& stray = Template("Test/Pool/Stray");
  EXPECT_EQ(lh::ObjectPoolManager::Release(&stray, {0, 0, 0}), nullptr);
  EXPECT_EQ(lh::ObjectPoolManager::Release(nullptr), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Stray"));
}

TEST_F(PoolTest, ADuplicateRegistrationStopsTheSetUp) {
  eng::LogCapture log;
  auto& m = world.CreateGameObject("ObjectPoolManager").AddComponent<lh::ObjectPoolManager>();
  m.enemy.emplace_back(&a, 1);
  m.vfx.emplace_back(&a, 1);
  m.heroWeaponAttackRange.emplace_back(&b, 1);
  world.Step(1 / 60.f);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "registered twice"));
  EXPECT_EQ(lh::ObjectPoolManager::PoolOf(&b), nullptr);  // later pools were never built
  EXPECT_NE(lh::ObjectPoolManager::PoolOf(&a), nullptr);
}

TEST_F(PoolTest, PoolsEndWithTheirManager) {
  auto& m = Manager({{&a, 1}});
  world.Destroy(&m.gameObject());
  world.Step(1 / 60.f);
  eng::LogCapture log;
  EXPECT_EQ(lh::ObjectPoolManager::Release(&a), nullptr);  // no dangling pool
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no pool"));
}

TEST_F(PoolTest, CheckPoolSizeWarnsAboutGrownPools) {
  auto& m = Manager({{&a, 1}, {&b, 2}});
  lh::ObjectPoolManager::Release(&a);
  lh::ObjectPoolManager::Release(&a);
  eng::LogCapture log;
  lh::ObjectPoolManager::CheckPoolSize(m.enemy);
  auto lines = log.Entries();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "Pool: A has a runtime size 2 bigger than its initial size 1!");
}

}  // namespace
