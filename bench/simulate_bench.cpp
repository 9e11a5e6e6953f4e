// The balance simulator's speed: whole battles played headless by the autoplay bot to the game
// over, one after the other in this one process (as a simulator worker plays them), each from
// opening the battle scene to the enemy at the line. Reports how many times faster than real
// time a battle runs on one core ("x_realtime": game seconds over wall seconds, start-up
// included); the target is 3000.
//   make bench    (or build the "bench" preset and run build/bench/bench/simulate_bench)
// Options by environment: LH_BENCH_STRATEGY (default plain), LH_BENCH_BATTLES (default 6).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/storage/player_prefs.h"
#include "game/autoplay/BattleRun.h"
#include "game/framework/ProjectSettings.h"
#include "game/prefabs/Prefabs.h"
#include "game/scenes/Scenes.h"

namespace {

std::string Env(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

void BM_BattleToGameOver(benchmark::State& state) {
  static bool ready = [] {
    eng::Resources::SetRoot(LH_ASSET_DIR);
    eng::AudioService::SetHeadless(true);
    eng::Log::SetLevel(eng::LogLevel::Error);  // as the simulator's workers
    lh::ApplyProjectSettings();
    eng::PlayerPrefs::UseMemoryOnly();
    lh::RegisterGamePrefabs();
    lh::RegisterGameScenes();
    return true;
  }();
  (void)ready;
  const std::string strategy = Env("LH_BENCH_STRATEGY", "plain");
  std::uint64_t seed = 1;
  double game = 0, wall = 0, waves = 0;
  for (auto _ : state) {
    lh::BattleSetup setup;
    setup.scene = lh::kFirstBattleSceneIndex;
    setup.seed = seed++;
    setup.strategy = strategy;
    const auto start = std::chrono::steady_clock::now();
    lh::BattleOutcome outcome = lh::RunBattle(setup);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    benchmark::DoNotOptimize(outcome.hash);
    game += outcome.stats.gameSeconds;
    wall += seconds;
    waves += outcome.stats.wavesSurvived;
  }
  state.counters["x_realtime"] = wall > 0 ? game / wall : 0;
  state.counters["game_min"] = game / 60 / static_cast<double>(state.iterations());
  state.counters["waves"] = waves / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BattleToGameOver)
    ->Iterations(std::atoi(Env("LH_BENCH_BATTLES", "6").c_str()))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
