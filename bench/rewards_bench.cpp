// The rewards screen's frame while the raffle wheel spins: time per frame and heap allocations
// per spinning frame (the spin step should allocate nothing).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "game/prefabs/RewardsPrefabs.h"
#include "game/rewards/AdMore.h"

namespace {

struct Screen {
  std::filesystem::path dir;
  eng::FakeClock clock{1736042400, 8 * 3600};
  eng::World world;
  lh::AdMore* rewards = nullptr;
  eng::Button* spin = nullptr;

  Screen() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "lh-rewards-bench-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    eng::PlayerPrefs::UseFile((dir / "store.sqlite").string());
    eng::DeviceClock::Install(&clock);
    rewards = &lh::CreateRewardsScreen(world);
    world.Step(1.0f / 60);
    rewards->transform().Find("抽奖")->gameObject().SetActive(true);
    spin = rewards->transform().Find("抽奖/主抽奖/领取")->gameObject().GetComponent<eng::Button>();
  }
  ~Screen() {
    eng::DeviceClock::Install(nullptr);
    eng::PlayerPrefs::UseFile("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_SpinningWheelFrame(benchmark::State& state) {
  Screen s;
  long long allocations = 0, staminaAllocations = 0, frames = 0;
  for (auto _ : state) {
    if (!s.rewards->spinning()) {
      state.PauseTiming();
      s.spin->onClick.Invoke();  // a new spin: its record is made here, not in the frames
      state.ResumeTiming();
    }
    alloc_counter::Begin();
    s.world.Step(1.0f / 60);
    const long long n = alloc_counter::End();
    // The stop frame schedules the claim popup; count the frames that keep spinning, apart from
    // the stamina step that comes every two minutes (a log line and store reads).
    const bool staminaStep = s.world.time() > 1 && std::fmod(s.world.time(), 120.0) < 2.5 / 60;
    if (s.rewards->spinning()) {
      (staminaStep ? staminaAllocations : allocations) += n;
      ++frames;
    }
  }
  state.counters["allocs/frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["stamina step allocs/frame"] =
      frames ? static_cast<double>(staminaAllocations) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_SpinningWheelFrame);

}  // namespace

BENCHMARK_MAIN();
