// Reading skeleton files of growing size: the time per bone stays flat up to the largest skeleton
// allowed (1024 bones), and a far larger file is refused in the time it takes to parse its JSON.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/skeleton_data.h"
#include "engine/core/log.h"

namespace {

/// A chain of `n` bones, each with a slot and a keyed rotation.
std::string Chain(int n) {
  std::string bones = R"({"name": "b0"})", slots, keys;
  for (int i = 1; i < n; ++i)
    bones += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i - 1) + R"(", "x": 0.01})";
  for (int i = 0; i < n; ++i) {
    const std::string b = "b" + std::to_string(i);
    slots += std::string(i ? "," : "") + R"({"name": "s)" + std::to_string(i) + R"(", "bone": ")" + b + "\"}";
    keys +=
        std::string(i ? "," : "") + "\"" + b + R"(": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 30}]})";
  }
  return R"({"bones": [)" + bones + R"(], "slots": [)" + slots + R"(], "animations": {"A": {"bones": {)" + keys +
         "}}}}";
}

void BM_ReadSkeleton(benchmark::State& state) {
  eng::Log::SetConsole(false);
  const std::string json = Chain(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(eng::SkeletonData::FromJson(json, "skeletons/Chain.json"));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadSkeleton)->RangeMultiplier(2)->Range(64, 1024)->Complexity(benchmark::oN);

void BM_RefuseHugeSkeleton(benchmark::State& state) {
  eng::Log::SetConsole(false);
  const std::string json = Chain(100000);
  for (auto _ : state) benchmark::DoNotOptimize(eng::SkeletonData::FromJson(json, "skeletons/Huge.json"));
}
BENCHMARK(BM_RefuseHugeSkeleton)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
