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
  return 0;
}
