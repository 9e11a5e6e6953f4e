// A battle's worth of animated skeletons: time, events, pose and quads per frame, with the heap
// allocations of a steady-state frame counted (they should be zero).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"

// Two benchmarks time animated skeletons and report heap allocations per frame through this one
// counter. The replaced operator new raises it, and each benchmark reads it just before its timed
// loop and divides the growth by the iterations. One steps a whole world of enemies loaded from a
// temporary JSON file, the other drives 200 bare skeletons parsed from the same generated text.
// Direct malloc calls are not counted.
static long long g_allocations = 0;

// Counting replacements of the global allocation functions (malloc and free underneath).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  ++g_allocations;
  // malloc(0) may return null, which would look like exhausted memory here, so an empty request
  // asks for one byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// A skeleton shaped like the game's characters: 15 bones, 18 slots, every bone keyed.
std::string CharacterJson() {
  std::string bones = R"({"name": "root"})", slots, skin, rotate;
  for (int i = 1; i < 15; ++i) {
    // Halving the index gives a branching tree whose parents come before their children: b1 and b2
    // hang from root, b3 from b1, b14 from b7.
    const std::string b = "b" + std::to_string(i), parent = i < 3 ? "root" : "b" + std::to_string(i / 2);
    bones += R"(, {"name": ")" + b + R"(", "parent": ")" + parent + R"(", "x": 0.1, "y": 0.2})";
    rotate +=
        std::string(i > 1 ? ", " : "") + "\"" + b +
        R"(": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.3, "angle": 20}, {"time": 0.6, "angle": -10}, {"time": 0.8, "angle": 0}],
                      "translate": [{"time": 0}, {"time": 0.4, "x": 0.05, "curve": "stepped"}, {"time": 0.8}]})";
  }
  for (int i = 0; i < 18; ++i) {
    // At 16 or 17 bytes in UTF-8 these names exceed libstdc++'s 15-byte in-place buffer, so
    // copying one into a new std::string allocates and shows in the count.
    const std::string s = "slot_长名字_" + std::to_string(i);
    // Slots 0 to 13 take b1 to b14, and slots 14 to 17 wrap round to b1 to b4; none sits on root.
    slots += std::string(i ? ", " : "") + R"({"name": ")" + s + R"(", "bone": "b)" + std::to_string(i % 14 + 1) +
             R"(", "attachment": ")" + s + "\"}";
    skin += std::string(i ? ", " : "") + "\"" + s + R"(": {")" + s +
            R"(": {"image": "art/skeletons/part.png", "width": 0.3, "height": 0.4}})";
  }
  return R"({"bones": [)" + bones + R"(], "slots": [)" + slots + R"(], "skins": {"default": {)" + skin +
         R"(}}, "events": ["Event_Attack"], "animations": {"ATK/ATK_普通僵尸": {"duration": 0.8, "bones": {)" + rotate +
         R"(}, "events": [{"time": 0.4, "name": "Event_Attack"}]}, "MOVE/MOVE_普通僵尸": {"duration": 1.2, "bones": {)" +
         rotate + R"(}}}})";
}

struct Battle {
  // The process id keeps runs going on at the same time out of each other's directory.
  std::filesystem::path root = std::filesystem::temp_directory_path() / ("lh_anim_bench_" + std::to_string(::getpid()));
  eng::World world;
  std::vector<eng::SkeletonAnimation*> skeletons;
  long long blows = 0;

  explicit Battle(int count) {
    std::filesystem::create_directories(root / "skeletons");
    // The temporary stream closes at the end of this statement, so the file is complete before any
    // component asks for it.
    std::ofstream(root / "skeletons/Bench.json") << CharacterJson();
    eng::Resources::SetRoot(root);
    for (int i = 0; i < count; ++i) {
      world.BeginConstruction();
      eng::GameObject& go = world.CreateGameObject("Enemy");
      // Positions repeat after 45 enemies: number 45 stands where number 0 does.
      go.transform().SetPosition({static_cast<float>(i % 9), static_cast<float>(i % 5), 0});
      auto& anim = go.AddComponent<eng::SkeletonAnimation>("skeletons/Bench.json");
      anim.loop = true;
      // Odd indices attack and even ones move; Frame() must keep the same rule, or it would switch
      // animations.
      anim.initialAnimation = i % 2 ? "ATK/ATK_普通僵尸" : "MOVE/MOVE_普通僵尸";
      world.EndConstruction();
      // The handler keeps this pointer, so a Battle must not be copied or moved once built.
      anim.state().AddEventHandler([this](eng::TrackEntry&, const eng::Event&) { ++blows; });
      skeletons.push_back(&anim);
    }
  }
  ~Battle() { std::filesystem::remove_all(root); }

  std::size_t Frame() {
    world.Step(1 / 60.0f);
    std::size_t quads = 0;
    for (std::size_t i = 0; i < skeletons.size(); ++i) {
      // What the controllers do every frame: set the state's animation by name.
      skeletons[i]->AnimationName(i % 2 ? "ATK/ATK_普通僵尸" : "MOVE/MOVE_普通僵尸");
      quads += skeletons[i]->Quads().size();
    }
    return quads;
  }
};

void BM_AnimatedBattleFrame(benchmark::State& state) {
  eng::Log::SetConsole(false);
  Battle battle(static_cast<int>(state.range(0)));
  // 120 steps are 2 s of game time, longer than either animation (0.8 s and 1.2 s).
  for (int i = 0; i < 120; ++i) battle.Frame();  // warm up: every buffer at its working size
  const long long before = g_allocations;
  for (auto _ : state) benchmark::DoNotOptimize(battle.Frame());
  state.counters["allocs_per_frame"] =
      static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations());
  state.counters["skeletons"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_AnimatedBattleFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

// The animation work alone, without the world's frame around it.
void BM_SkeletonPoseAndQuads(benchmark::State& state) {
  auto data = eng::SkeletonData::FromJson(CharacterJson(), "bench");
  std::vector<std::unique_ptr<eng::Skeleton>> skeletons;
  std::vector<std::unique_ptr<eng::AnimationState>> states;
  std::vector<eng::SkeletonQuad> quads;
  for (int i = 0; i < 200; ++i) {
    skeletons.push_back(std::make_unique<eng::Skeleton>(data));
    states.push_back(std::make_unique<eng::AnimationState>(data));
    states.back()->SetAnimation("ATK/ATK_普通僵尸", true);
  }
  const long long before = g_allocations;
  for (auto _ : state) {
    for (int i = 0; i < 200; ++i) {
      // Each stage feeds the next: time advances, the pose is applied to the skeleton, world
      // transforms follow from it, and the quads come last.
      states[i]->Update(1 / 60.0f);
      states[i]->Apply(*skeletons[i]);
      skeletons[i]->UpdateWorldTransform();
      skeletons[i]->BuildQuads({}, quads);
      benchmark::DoNotOptimize(quads.data());
    }
  }
  // One iteration covers all 200 skeletons, so this is per frame, not per skeleton.
  state.counters["allocs_per_frame"] =
      static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SkeletonPoseAndQuads)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
