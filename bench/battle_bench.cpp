// The battle frame under stress, built from the real scene and templates: 45 heroes (every cell;
// all five heroes, all seven weapons, their skills), 150 enemies of every kind walking in and
// replaced as they fall, with their attack ranges, bursts, effects and health bars, and 20 suns
// (collected every few seconds, as a player would, and put back); stepped headless
// at a fixed 1/60 s with nothing drawn. Prints the mean frame cost against the 16.7 ms budget and
// the heap allocations of a steady-state frame (malloc, calloc, realloc and operator new of the
// whole program, SDL and Box2D included). The frame cost is the main thread's own time (the
// "Time" column is the step's wall time); the sounds are kept to the real pace (SoundClock).
//   make bench    (or build the "bench" preset and run build/bench/bench/battle_bench)
// Options by environment: LH_BENCH_WARMUP_FRAMES (default 18000), LH_BENCH_TRACE_ALLOCS=N (call
// stacks of the first N allocations measured), LH_BENCH_MUTE=1 (no sounds).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/input/input_service.h"
#include "engine/render/render_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/battle/BattleLayout.h"
#include "game/battle/Controller_Sun.h"
#include "game/battle/GameManager.h"
#include "game/battle/GenerateEnemyManager.h"
#include "game/battle/GenerateSunManager.h"
#include "game/enemies/Controller_Enemy.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/framework/ProjectSettings.h"
#include "game/framework/System_Audio_SFX.h"
#include "game/heroes/Controller_Hero.h"
#include "game/heroes/WeaponAttackRange.h"
#include "game/menus/ShowTiShi.h"
#include "game/prefabs/EnemyPrefabs.h"
#include "game/prefabs/HeroPrefabs.h"
#include "game/prefabs/Prefabs.h"
#include "game/prefabs/SunPrefab.h"
#include "game/prefabs/WeaponPrefabs.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/Scenes.h"

namespace {

constexpr int kEnemies = 150;
constexpr int kSuns = 20;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kSunRound = 5;     // seconds between two collections of every sun on the lawn
constexpr float kSweepEvery = 10;  // seconds between two sweeps of the rows
// Skills keep enemies on the lawn longer (held, guarded against), so the pools take a few
// minutes of battle to reach their sizes.
constexpr int kWarmUpFrames = 300 * 60;
constexpr int kMeasuredFrames = 60 * 60;

// LH_BENCH_WARMUP_FRAMES shortens the warm-up (for runs under a profiler).
int WarmUpFrames() {
  const char* env = std::getenv("LH_BENCH_WARMUP_FRAMES");
  return env && *env ? std::atoi(env) : kWarmUpFrames;
}

constexpr lh::WeaponType kWeapons[] = {
    lh::WeaponType::weapon_Melee_拳,        lh::WeaponType::weapon_Melee_太刀,
    lh::WeaponType::weapon_Melee_长剑,      lh::WeaponType::weapon_Melee_阔刀,
    lh::WeaponType::weapon_LongRange_火铳,  lh::WeaponType::weapon_LongRange_豌豆五眼铳,
    lh::WeaponType::weapon_LongRange_玉米炮};

// Keeps 150 enemies on the lawn: every one that went back to its pool is replaced at the right
// edge. Every 10 s it sends a skill projectile along each row from the 季沧海 heroes, so that the
// enemies held by the unkillable heroes keep falling and coming. And, as a player would, it
// collects every sun (the 白泽 heroes' too) now and then and puts 20 back: suns never go on their
// own, and one left at the front of the pool's queue would make the pool grow at every release.
class StressDriver : public eng::Component {
 public:
  std::vector<const eng::Prefab*> kinds;
  std::vector<eng::Ref<eng::GameObject>> slots;
  std::vector<int> free;
  std::vector<lh::Controller_Hero*> casters;
  const eng::Prefab* projectile = nullptr;
  float untilSweep = kSweepEvery;
  const eng::Prefab* sun = nullptr;
  eng::GameObject* sunPool = nullptr;  // the suns' pool object, parent of every copy
  std::vector<lh::Controller_Sun*> suns;
  float untilSunRound = kSunRound;

  void Update() override {
    free.clear();
    for (int i = 0; i < kEnemies; ++i) {
      eng::GameObject* go = slots[static_cast<std::size_t>(i)].Get();
      if (!go || !go->activeSelf()) free.push_back(i);
    }
    for (int i : free) Spawn(i);
    untilSweep -= eng::Time::deltaTime();
    if (untilSweep <= 0) {
      untilSweep = kSweepEvery;
      for (lh::Controller_Hero* hero : casters) {
        const eng::Vec3 p = hero->transform().position();
        if (eng::GameObject* go = lh::ObjectPoolManager::Release(projectile, {p.x + 0.5f, p.y, 0}))
          go->GetComponent<lh::WeaponAttackRange>()->SetWeaponData(hero->row, hero->heroSkillValue, hero->sortingLayer,
                                                                   hero->sortingOrder);
      }
    }
    untilSunRound -= eng::Time::deltaTime();
    if (untilSunRound <= 0) {
      untilSunRound = kSunRound;
      CollectAndPutBackSuns();
    }
  }
  void CollectAndPutBackSuns() {
    suns.clear();
    if (sunPool) sunPool->GetComponentsInChildren(suns);
    for (lh::Controller_Sun* s : suns) s->gameObject().SetActive(false);
    for (int i = 0; i < kSuns; ++i) lh::ObjectPoolManager::Release(sun, {-5 + 0.45f * static_cast<float>(i), 0.5f, 0});
  }
  void Spawn(int i) {
    const int row = i % lh::layout::kRows;
    const float x = lh::layout::kSpawnX + 0.35f * static_cast<float>((i / lh::layout::kRows) % 6);
    eng::GameObject* go = lh::ObjectPoolManager::Release(kinds[static_cast<std::size_t>(i) % kinds.size()],
                                                         {x, lh::layout::kRowY[row], 0});
    slots[static_cast<std::size_t>(i)].Reset(go);
    if (!go) return;
    auto* enemy = go->GetComponent<lh::Controller_Enemy>();
    enemy->isHaveWeaponEnemy = true;
    enemy->generateProbability_HaveWeapon = 30;
    enemy->row = row;
    enemy->SetLayer(row);
  }
};

// One measured frame (a function of its own, so that a profiler can collect just these).
[[gnu::noinline]] void MeasuredFrame(eng::World& w) { w.Step(kDt); }

// The frames run faster than real time, but the sound device plays in real time: left alone, the
// effects of a whole minute of battle would all sound at once. So after every 60 frames (one
// second of battle) the effects still sounding are cut, as they would have ended by then; the
// device then mixes about as many sounds as in the game. This is not part of a measured frame.
struct SoundClock {
  std::vector<eng::AudioSource*> outputs;  // the effect lists' outputs (not the music)
  int frames = 0;
  void AfterFrame() {
    if (++frames % 60) return;
    const bool counting = alloc_counter::g_on;
    alloc_counter::g_on = false;
    for (eng::AudioSource* out : outputs) {
      out->SetEnabled(false);  // stops its sounds
      out->SetEnabled(true);
    }
    alloc_counter::g_on = counting;
  }
};

struct Stress {
  std::unique_ptr<eng::World> world;
  int heroes = 0;
  SoundClock sound;
};

Stress& Battle() {
  static Stress s = [] {
    Stress st;
    eng::Random::Seed(99);
    st.world = std::make_unique<eng::World>();
    eng::World& w = *st.world;
    w.Service<eng::AudioService>().SetRecording(false);  // the record of plays is for tests
    w.LoadSceneNow(lh::kFirstBattleSceneIndex);
    w.Step(kDt);
    // The driver sends the enemies; the sky keeps the suns it has.
    w.FindObjectOfType<lh::GenerateEnemyManager>()->SetEnabled(false);
    w.FindObjectOfType<lh::GenerateSunManager>()->SetEnabled(false);
    w.FindObjectOfType<lh::ShowTiShi>()->SetEnabled(false);  // no hint pauses the measured minutes
    auto& driver = w.CreateGameObject("StressDriver").AddComponent<StressDriver>();
    for (lh::EnemyType kind : lh::kEnemyWeightSlotOrder)
      driver.kinds.push_back(eng::Prefabs::Load(lh::EnemyPrefabPath(kind)));
    driver.slots.resize(kEnemies);
    driver.free.reserve(kEnemies);
    driver.projectile = eng::Prefabs::Load(lh::kSkillProjectilePath);
    driver.sun = eng::Prefabs::Load(lh::kSunPrefabPath);
    driver.sunPool = w.Find(std::string("Pool: ") + driver.sun->name());
    driver.suns.reserve(256);
    for (int r = 0; r < lh::layout::kRows; ++r)
      for (int c = 0; c < lh::layout::kColumns; ++c) {
        const int n = r * lh::layout::kColumns + c;
        lh::Controller_Hero* hero = lh::PlaceHero(w, r, c, lh::kHeroCardNames[static_cast<std::size_t>(n) % 5],
                                                  kWeapons[static_cast<std::size_t>(n) % 7]);
        if (!hero) continue;
        ++st.heroes;
        hero->heroMaxHealth = 1e9f;  // they stand for the whole run
        hero->HeroHealth(1e9f);
        if (hero->heroName == "HeroCard_季沧海") driver.casters.push_back(hero);
      }
    driver.CollectAndPutBackSuns();
    // LH_BENCH_MUTE=1: no sound is played at all (to see what the sounds cost).
    if (std::getenv("LH_BENCH_MUTE"))
      if (auto* sfx = w.FindObjectOfType<lh::System_Audio_SFX>()) {
        eng::Log::SetLevel(eng::LogLevel::Error);  // every effect now warns that it has no clip
        sfx->SetSfxList({});
      }
    if (auto* sfx = w.FindObjectOfType<lh::System_Audio_SFX>())
      for (const lh::AudioDataList& list : sfx->SfxList())
        if (eng::AudioSource* out = list.audio.Get()) st.sound.outputs.push_back(out);
    for (int i = 0, n = WarmUpFrames(); i < n; ++i) {  // every pool reaches its size
      w.Step(kDt);
      st.sound.AfterFrame();
    }
    return st;
  }();
  return s;
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double g_frameMs = 0;
double g_allocsPerFrame = 0;
std::size_t g_enemies = 0, g_ranges = 0;

void BM_BattleFrame(benchmark::State& state) {
  Stress& s = Battle();
  eng::World& w = *s.world;
  long long frames = 0;
  // LH_BENCH_TRACE_ALLOCS=N prints the call stacks of the first N allocations measured.
  const char* trace = std::getenv("LH_BENCH_TRACE_ALLOCS");
  alloc_counter::Begin(trace && *trace ? std::atoll(trace) : 0);
  // The frame's cost is the main thread's own time: the sound device mixes on a thread of its
  // own, and other programs on the machine must not count.
  double soundMs = 0;  // spent cutting sounds, not part of the frames
  const double start = ThreadCpuMs();
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    MeasuredFrame(w);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    ++frames;
    const double cpu = ThreadCpuMs();
    s.sound.AfterFrame();
    soundMs += ThreadCpuMs() - cpu;
  }
  const double end = ThreadCpuMs();
  const long long allocs = alloc_counter::End();
  g_frameMs = (end - start - soundMs) / static_cast<double>(frames);
  g_allocsPerFrame = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["allocs/frame"] = g_allocsPerFrame;
  g_enemies = w.FindObjectsOfType<lh::Controller_Enemy>().size();
  g_ranges = w.FindObjectsOfType<lh::WeaponAttackRange>().size();
  state.counters["enemies"] = static_cast<double>(g_enemies);
  state.counters["heroes"] = s.heroes;
  state.counters["ranges"] = static_cast<double>(g_ranges);
}
BENCHMARK(BM_BattleFrame)->Iterations(kMeasuredFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

// The drawn battle frame: the first level drawn every frame into a 1280 x 720 offscreen picture
// (the window's size) with the software renderer, seven heroes placed, enemies walking in, suns
// falling and flying, the pointer resting on a card with its tooltip shown; then a card held over
// the lawn with the cell outline shown. Counts the heap allocations of the drawn frames once the
// caches are warm (the labels rendered, the pools filled). SDL's software renderer allocates inside
// SDL_RenderGeometry on its own (LH_BENCH_TRACE_ALLOCS=N shows where); those count here too.
constexpr int kDrawnWarmUpFrames = 40 * 60;
constexpr int kDrawnWarmFrames = 60;
constexpr int kDrawnMeasuredFrames = 5 * 60;
double g_drawnAllocsPerFrame = 0;
double g_drawnFrameMs = 0;

eng::Vec2 CardOnScreen(eng::World& w, const char* card) {
  eng::Canvas* canvas = w.Find("Canvas_BUTTON")->GetComponent<eng::Canvas>();
  return eng::RectTransformUtility::WorldToScreenPoint(canvas->worldCamera(), w.Find(card)->transform().position());
}

void BM_DrawnBattleFrame(benchmark::State& state) {
  eng::Random::Seed(7);
  auto world = std::make_unique<eng::World>();
  eng::World& w = *world;
  w.Service<eng::AudioService>().SetRecording(false);
  auto& render = w.Service<eng::RenderService>();
  render.CreateOffscreen(1280, 720);
  render.SetDrawPolicy(eng::RenderService::DrawPolicy::WhenAsked);  // the warm-up of the battle is not drawn
  w.LoadSceneNow(lh::kFirstBattleSceneIndex);
  w.Step(kDt);
  w.FindObjectOfType<lh::ShowTiShi>()->SetEnabled(false);
  const lh::WeaponType weapons[] = {lh::WeaponType::weapon_Melee_太刀, lh::WeaponType::weapon_LongRange_火铳,
                                    lh::WeaponType::weapon_Melee_长剑, lh::WeaponType::weapon_Melee_拳,
                                    lh::WeaponType::weapon_LongRange_豌豆五眼铳};
  for (int r = 0; r < lh::layout::kRows; ++r)
    lh::PlaceHero(w, r, 1, lh::kHeroCardNames[static_cast<std::size_t>(r)], weapons[r]);
  auto& input = w.Service<eng::InputService>();
  // The pointer rests on a card: its tooltip shows and stays.
  input.MoveTo(CardOnScreen(w, "HeroCard_胡桃"));
  for (int i = 0; i < kDrawnWarmUpFrames; ++i) w.Step(kDt);
  render.SetDrawPolicy(eng::RenderService::DrawPolicy::EveryFrame);
  for (int i = 0; i < kDrawnWarmFrames; ++i) w.Step(kDt);  // the labels are rendered once
  const char* trace = std::getenv("LH_BENCH_TRACE_ALLOCS");
  auto measure = [&](int frames) {
    alloc_counter::Begin(trace && *trace ? std::atoll(trace) : 0);
    const double start = ThreadCpuMs();
    for (int i = 0; i < frames; ++i) MeasuredFrame(w);
    g_drawnFrameMs += (ThreadCpuMs() - start) / frames / 2;
    return alloc_counter::End();
  };
  long long allocs = 0;
  for (auto _ : state) {
    allocs += measure(kDrawnMeasuredFrames);
    // Then a card held over a free cell: the preview over the bank, the cell outline.
    state.PauseTiming();
    input.Press(CardOnScreen(w, "WeaponCard_太刀"));
    w.Step(kDt);
    input.MoveToWorld({lh::layout::ColumnX(5), lh::layout::kRowY[2], 0});
    for (int i = 0; i < kDrawnWarmFrames; ++i) w.Step(kDt);
    state.ResumeTiming();
    allocs += measure(kDrawnMeasuredFrames);
  }
  g_drawnAllocsPerFrame = static_cast<double>(allocs) / (2.0 * kDrawnMeasuredFrames);
  state.counters["allocs/frame"] = g_drawnAllocsPerFrame;
}
BENCHMARK(BM_DrawnBattleFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  eng::Log::SetLevel(eng::LogLevel::Warning);
  eng::AudioService::SetHeadless(true);
  eng::Resources::SetRoot(LH_ASSET_DIR);
  lh::ApplyProjectSettings();
  lh::RegisterGamePrefabs();
  lh::RegisterGameScenes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("frame cost: %.1f%% of 16.7 ms\n", g_frameMs / (1000.0 / 60.0) * 100.0);
  if (g_allocsPerFrame == static_cast<double>(static_cast<long long>(g_allocsPerFrame)))
    std::printf("allocations per frame: %lld\n", static_cast<long long>(g_allocsPerFrame));
  else
    std::printf("allocations per frame: %.4f\n", g_allocsPerFrame);
  if (g_drawnFrameMs > 0)
    std::printf("drawn frame (1280 x 720, software renderer): %.1f ms, allocations per frame: %.2f\n", g_drawnFrameMs,
                g_drawnAllocsPerFrame);
  return 0;
}
