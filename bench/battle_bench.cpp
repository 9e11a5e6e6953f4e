// The battle frame under stress (stress_scene.h), stepped headless at a fixed 1/60 s with nothing
// drawn. Prints the mean frame cost against the 16.7 ms budget and the heap allocations of a
// steady-state frame (malloc, calloc, realloc and operator new of the whole program, SDL and
// Box2D included). The frame cost is the main thread's own time (the "Time" column is the step's
// wall time); the sounds are kept to the real pace (SoundClock).
//   make bench    (or build the "bench" preset and run build/bench/bench/battle_bench)
// Options by environment: LH_BENCH_WARMUP_FRAMES (default 18000), LH_BENCH_TRACE_ALLOCS=N (call
// stacks of the first N allocations measured), LH_BENCH_MUTE=1 (no sounds).
//
// Instructions per frame, a figure a busy machine cannot move (make bench-check):
//   valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no --separate-threads=yes \
//     build/bench/bench/battle_bench --callgrind
// counts only the measured frames of the main thread; bench/bench_check.py reads the figure.
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/core/resources.h"
#include "engine/input/input_service.h"
#include "engine/render/render_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/framework/ProjectSettings.h"
#include "stress_scene.h"

namespace {

using stress::kDt;
using stress::kMeasuredFrames;
using stress::Stress;

// One measured frame (a function of its own, so that a profiler can collect just these).
[[gnu::noinline]] void MeasuredFrame(eng::World& w) { w.Step(kDt); }

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double g_frameMs = 0;
double g_allocsPerFrame = 0;
std::size_t g_enemies = 0, g_ranges = 0;

void BM_BattleFrame(benchmark::State& state) {
  Stress& s = stress::Battle();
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

// --callgrind: the measured frames alone, each between two toggles of callgrind's collection
// (the warm-up runs uninstrumented). Prints the number of frames measured for bench_check.py.
int RunUnderCallgrind() {
  Stress& s = stress::Battle();
  eng::World& w = *s.world;
  const char* env = std::getenv("LH_BENCH_CALLGRIND_FRAMES");
  const int frames = env && *env ? std::atoi(env) : 600;
  if (!RUNNING_ON_VALGRIND) std::fprintf(stderr, "--callgrind: not running under valgrind, nothing is counted\n");
  CALLGRIND_START_INSTRUMENTATION;
  for (int i = 0; i < frames; ++i) {
    CALLGRIND_TOGGLE_COLLECT;
    MeasuredFrame(w);
    CALLGRIND_TOGGLE_COLLECT;
    s.sound.AfterFrame();
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  std::printf("callgrind frames: %d\n", frames);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  eng::Log::SetLevel(eng::LogLevel::Warning);
  eng::AudioService::SetHeadless(true);
  eng::Resources::SetRoot(LH_ASSET_DIR);
  lh::ApplyProjectSettings();
  lh::RegisterGamePrefabs();
  lh::RegisterGameScenes();
  if (argc > 1 && std::strcmp(argv[1], "--callgrind") == 0) return RunUnderCallgrind();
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
