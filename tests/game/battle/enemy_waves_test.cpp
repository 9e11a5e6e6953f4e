// Waves of enemies: the quiet time, groups one enemy per row, the weighted pick and its tie-break,
// the wave end, the out-of-range fallback, and the progress bar.
#include "game/battle/battle_fixture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/GenerateEnemyManager.h"
#include "game/data/GameLevel/SOData_GameLevelData.h"

namespace {

constexpr float kDt = 0.125f;  // exact in binary: timings land on whole frames
constexpr int kRows = 5;

/// Marks a copy of enemy template `slot` and remembers when and where it was handed out.
struct Marker : eng::Component {
  explicit Marker(int s) : slot(s) {}
  int slot;
  unsigned long long frame = 0;
  float y = 0;
  void OnEnable() override { frame = eng::Time::frameCount(); }
};

const eng::Prefab& EnemyTemplate(int slot) {
  return eng::Prefabs::Register("Test/Waves/Enemy" + std::to_string(slot),
                                [slot](eng::GameObject& root) { root.AddComponent<Marker>(slot); });
}

lh::GameLevalData Wave(int name, int groups, float wait, float minTime, float maxTime, int minN, int maxN,
                       float pt = 100) {
  lh::GameLevalData w;
  w.name = name;
  w.totalGenratedNumber = groups;
  w.waiteTime = wait;
  w.minTime = minTime;
  w.maxTime = maxTime;
  w.minGenratedNumber = minN;
  w.maxGenratedNumber = maxN;
  w.enemyType_PT = pt;
  w.generateProbability_HaveWeapon = static_cast<float>(name * 10);  // tells the rows apart
  return w;
}

std::vector<std::pair<const eng::Prefab*, int>> Pools() {
  std::vector<std::pair<const eng::Prefab*, int>> p;
  for (int i = 0; i < lh::GenerateEnemyManager::kWeightSlots; ++i) p.emplace_back(&EnemyTemplate(i), 2);
  return p;
}

/// A battle world with the generator over a level table of the test's rows.
struct WaveRig {
  /// The generator over `rows`, the seven templates in their slots, one spawn point per row at y = row.
  lh::GenerateEnemyManager& Generator(std::vector<lh::GameLevalData> rows) {
    table.gameLevalDatas = std::move(rows);
    b.world.BeginConstruction();
    std::vector<eng::Transform*> points;
    for (int r = 0; r < kRows; ++r) {
      eng::GameObject& p = b.world.CreateGameObject("Spawn" + std::to_string(r));
      p.transform().SetPosition({7.2f, static_cast<float>(r), 0});
      points.push_back(&p.transform());
    }
    eng::GameObject& barGo = b.world.CreateGameObject("Bar");
    bar = &barGo.AddComponent<eng::Image>();
    auto& g = b.world.CreateGameObject("GenerateEnemyManager").AddComponent<lh::GenerateEnemyManager>();
    g.SetLevelData(&table);
    g.SetSpawnPoints(points);
    g.SetWaveChannel(&b.wave);
    g.SetProgressBar(bar);
    for (int i = 0; i < lh::GenerateEnemyManager::kWeightSlots; ++i)
      g.generateObjects.push_back({&EnemyTemplate(i), 0.3f});
    b.world.EndConstruction();
    return g;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) b.world.Step(kDt);
  }
  /// Active enemies (never returned: these copies carry no controller).
  std::vector<Marker*> Enemies() { return b.world.FindObjectsOfType<Marker>(); }
  /// Enemies handed out in the last frame.
  std::vector<Marker*> NewThisFrame() {
    std::vector<Marker*> out;
    for (Marker* m : Enemies())
      if (m->frame == b.world.frameCount()) out.push_back(m);
    return out;
  }

  test::BattleWorld b{Pools()};
  lh::SOData_GameLevelData table;
  eng::Image* bar = nullptr;
};

class WavesTest : public ::testing::Test, protected WaveRig {};

TEST_F(WavesTest, FirstEnemyComesAloneInTheFrameTheQuietTimeEnds) {
  Generator({Wave(1, 3, 5, 2, 2, 1, 2), Wave(2, 3, 5, 2, 2, 1, 2)});
  Step(39);  // 4.875 s
  EXPECT_TRUE(Enemies().empty());
  Step();  // 5 s
  ASSERT_EQ(Enemies().size(), 1u);
  EXPECT_EQ(Enemies()[0]->slot, 0);
  float y = Enemies()[0]->transform().position().y;
  EXPECT_TRUE(y > -0.01f && y < kRows - 0.99f && std::fabs(y - std::round(y)) < 1e-4f) << y;
  EXPECT_NEAR(Enemies()[0]->transform().position().x, 7.2f, 1e-4f);
}

TEST_F(WavesTest, LastGroupEndsTheWaveInTheSameFrame) {
  eng::GameObject& bannerGo = b.world.CreateGameObject("Banner");
  auto& banner = bannerGo.AddComponent<eng::Text>();
  bannerGo.SetActive(false);
  b.gm->SetWaveBanner(&bannerGo, &banner);
  auto& g = Generator({Wave(1, 3, 0.5f, 1, 1, 1, 2), Wave(2, 3, 4, 1, 1, 1, 2)});
  Step(4);  // 0.5 s: group 1
  EXPECT_EQ(Enemies().size(), 1u);
  Step(8);  // 1.5 s: group 2
  EXPECT_EQ(Enemies().size(), 2u);
  Step(7);
  EXPECT_EQ(b.gm->currentGameLevel, 1);
  EXPECT_EQ(b.Played("UI", "下一波"), 0u);
  Step();  // 2.5 s: group 3 ends the wave
  EXPECT_EQ(Enemies().size(), 3u);
  EXPECT_EQ(b.gm->currentGameLevel, 2);
  EXPECT_TRUE(bannerGo.activeSelf());
  EXPECT_EQ(banner.text(), "第2波僵尸");
  EXPECT_EQ(b.Played("UI", "下一波"), 1u);
  EXPECT_FALSE(g.GetCanGenerating());
  EXPECT_EQ(g.GetCurrentGenratedCount(), 0);
  EXPECT_EQ(g.GetWaititingTime(), 4);  // the new wave's quiet time
}

TEST_F(WavesTest, GroupsOfTwoOrThreeEachInRowsOfTheirOwn) {
  Generator({Wave(1, 200, 0, kDt, kDt, 2, 4)});
  std::map<int, int> sizes;
  for (int frame = 0; frame < 150; ++frame) {
    Step();
    std::vector<Marker*> group = NewThisFrame();
    if (group.empty()) continue;
    std::set<long> rows;
    for (Marker* m : group) rows.insert(std::lround(m->transform().position().y));
    EXPECT_EQ(rows.size(), group.size()) << "two enemies in one row";
    ++sizes[static_cast<int>(group.size())];
  }
  EXPECT_EQ(sizes[1], 1);  // the battle's first group is a single enemy
  EXPECT_GT(sizes[2], 10);
  EXPECT_GT(sizes[3], 10);
  EXPECT_EQ(sizes.count(4), 0u);
}

TEST_F(WavesTest, AnOversizedGroupIsCutToTheRows) {
  eng::LogCapture log;
  Generator({Wave(1, 10, 0, kDt, kDt, 7, 7)});
  Step(2);  // the first group is the single enemy, the second one draws 7
  EXPECT_EQ(NewThisFrame().size(), static_cast<std::size_t>(kRows));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "group of 7 enemies is cut to the 5 rows"));
}

TEST(Waves, WeightsDecideTheKind) {
  struct Case {
    const char* what;
    float pt, wb, jr;
    std::set<int> slots;
  };
  for (Case c : {Case{"PT 100", 100, 0, 0, {0}}, Case{"all 0", 0, 0, 0, {0}}, Case{"JR 100", 0, 0, 100, {6}},
                 Case{"PT and WB 50", 50, 50, 0, {0, 1}}}) {
    SCOPED_TRACE(c.what);
    WaveRig rig;
    lh::GameLevalData w = Wave(1, 100, 0, kDt, kDt, 1, 2, c.pt);
    w.enemyType_WB = c.wb;
    w.enemyType_JR = c.jr;
    rig.Generator({w});
    rig.Step(40);
    std::set<int> seen;
    for (Marker* m : rig.Enemies()) seen.insert(m->slot);
    EXPECT_EQ(rig.Enemies().size(), 40u);
    EXPECT_EQ(seen, c.slots);
  }
}

TEST(Waves, WeightedPickBreaksTiesTowardsTheEarlierEntry) {
  struct Case {
    std::vector<float> weights;
    float r;
    int slot;  // -1: nothing
  };
  for (Case c :
       {Case{{0.5f, 0.5f}, 0.5f, 0}, Case{{0.5f, 0.5f}, 0.5001f, 1}, Case{{0, 1}, 0, 0}, Case{{0, 1}, 0.0001f, 1},
        Case{{0, 0, 0}, 0, 0}, Case{{0.2f, 0, 0.3f}, 0.2f, 0}, Case{{0.2f, 0, 0.3f}, 0.2001f, 2}}) {
    WaveRig rig;
    rig.b.Step();  // pools
    auto& g = rig.b.world.CreateGameObject("Picker").AddComponent<lh::System_BaseGenerateObject>();
    for (std::size_t i = 0; i < c.weights.size(); ++i)
      g.generateObjects.push_back({&EnemyTemplate(static_cast<int>(i)), c.weights[i]});
    eng::Random::QueueFloats({c.r});
    eng::GameObject* go = g.SpawnObjectBasedOnProbability({1, 2, 0});
    ASSERT_NE(go, nullptr) << c.r;
    EXPECT_EQ(go->GetComponent<Marker>()->slot, c.slot) << c.r;
    EXPECT_EQ(go->transform().position().y, 2);
  }
}

TEST(Waves, ModifyingAWeightOutsideTheListChangesNothing) {
  WaveRig rig;
  auto& g = rig.b.world.CreateGameObject("Picker").AddComponent<lh::System_BaseGenerateObject>();
  g.generateObjects = {{&EnemyTemplate(0), 0.1f}, {&EnemyTemplate(1), 0.2f}};
  for (int index : {-1, 2, 100}) g.ModifyGenerateProbability(index, 9);
  g.ModifyGenerateProbability(1, 0.7f);
  EXPECT_FLOAT_EQ(g.GetTotalProbability(), 0.8f);
}

TEST_F(WavesTest, WavesBeyondTheTableRepeatTheLastRowWithAWarning) {
  // Ten rows of one group each: every frame ends a wave.
  std::vector<lh::GameLevalData> rows;
  for (int n = 1; n <= 10; ++n) rows.push_back(Wave(n, 1, 0, 0, 0, 1, 2));
  eng::LogCapture log;
  auto& g = Generator(rows);
  const char* warning = "Current game level is out of range. Defaulting to level 10.";
  Step(8);  // waves 1..8 ended: wave 9 loaded
  EXPECT_EQ(b.gm->currentGameLevel, 9);
  EXPECT_EQ(g.GetGameLevel(), 9);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, warning), 0u);
  Step();  // wave 10
  EXPECT_EQ(g.GetGameLevel(), 10);
  EXPECT_EQ(g.GetGenerateProbabilityHaveWeapon(), 100);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, warning), 1u);
  Step(20);  // waves 11 to 30: row 10 again, and no second warning
  EXPECT_EQ(b.gm->currentGameLevel, 30);
  EXPECT_EQ(g.GetGameLevel(), 10);
  EXPECT_EQ(g.GetFinalLeve(), 10);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, warning), 1u);
}

TEST_F(WavesTest, AnEmptyOrMissingLevelTableIsReportedOnceNotEveryFrame) {
  eng::LogCapture log;
  Generator({});  // no rows: every frame ends a wave
  Step(120);
  EXPECT_GE(b.gm->currentGameLevel, 100);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "Current game level is out of range"), 1u);

  eng::GameObject& other = b.world.CreateGameObject("NoTable");
  other.AddComponent<lh::GenerateEnemyManager>();
  Step(120);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "GenerateEnemyManager on NoTable has no level table"), 1u);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "Current game level is out of range"), 1u);
}

TEST_F(WavesTest, AWaveWithoutARowKeepsThePreviousValues) {
  // Rows named 1, 2 and 7: wave 3 falls back to the row named 3 (the row count), which is missing.
  lh::GameLevalData w2 = Wave(2, 1, 0, 0, 0, 1, 2);
  w2.isHaveWeaponEnemy = true;
  auto& g = Generator({Wave(1, 1, 0, 0, 0, 1, 2), w2, Wave(7, 1, 9, 0, 0, 1, 2)});
  Step(2);  // wave 1 and 2 ended
  EXPECT_EQ(b.gm->currentGameLevel, 3);
  EXPECT_EQ(g.GetGameLevel(), 3);
  EXPECT_EQ(g.GetGenerateProbabilityHaveWeapon(), 20);
  EXPECT_TRUE(g.GetIsHaveWeaponEnemy());
  EXPECT_EQ(g.GetTotalGenratedNumber(), 1);
}

TEST_F(WavesTest, ProgressBarCountsTheWavesGroupsAndNeverShowsFull) {
  auto& g = Generator({Wave(1, 4, 0, 1, 1, 1, 2), Wave(2, 4, 100, 1, 1, 1, 2)});
  std::vector<float> fills;
  for (int i = 0; i < 4; ++i) {
    Step();
    fills.push_back(bar->fillAmount());
    Step(7);
  }
  EXPECT_EQ(fills, (std::vector<float>{0.25f, 0.5f, 0.75f, 0}));
  EXPECT_EQ(b.gm->currentGameLevel, 2);
  g.SetProgress(0.4f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.4f);
}

}  // namespace
