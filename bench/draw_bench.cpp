// The drawn frame: the ordinary battle (BattleDemo, 30 s into its first wave) and the stress battle
// (stress_scene.h) drawn every frame into an offscreen picture of 1920 x 1080 and of 1280 x 720 with
// SDL's software renderer, on one core. For each it prints the tick and the drawing of a frame (the
// main thread's own time), the draw calls, the sorting layers and pictures (atlas pages) they use,
// the triangles and the heap allocations of a drawn frame; then the floor beside it: the program
// draw_floor (bare SDL, nothing of the game) drawing the same number of textured quads of the same
// sizes, turned (SDL's triangle path) and as plain blits, and the ratio of the drawing to the turned
// floor.
//   make bench    (or build the "bench" preset and run build/bench/bench/draw_bench)
// Options: --gl also draws both battles at 1920 x 1080 with SDL's opengl renderer in a window (an X
// display is needed: `xvfb-run -s "-screen 0 1920x1080x24" build/bench/bench/draw_bench --gl`), for
// the record; --callgrind: see RunUnderCallgrind. By environment: LH_DRAW_FRAMES (frames measured,
// default 120), LH_BENCH_TRACE_ALLOCS=N (call stacks of the first N allocations of drawn frames),
// and those of stress_scene.h.
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "game/framework/ProjectSettings.h"
#include "stress_scene.h"

extern char** environ;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kDemoWarmUpFrames = 30 * 60;

int MeasuredFrames() {
  const char* env = std::getenv("LH_DRAW_FRAMES");
  return env && *env ? std::max(1, std::atoi(env)) : 120;
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
double WallMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

/// BattleDemo with its heroes fighting the first wave; stepped headless until then.
eng::World& Demo() {
  static std::unique_ptr<eng::World> world = [] {
    eng::Random::Seed(7);
    auto w = std::make_unique<eng::World>();
    w->Service<eng::AudioService>().SetRecording(false);
    w->LoadSceneNow(lh::kBattleDemoSceneIndex);
    for (int i = 0; i < kDemoWarmUpFrames; ++i) w->Step(kDt);
    return w;
  }();
  return *world;
}

/// What one drawn frame sent to SDL.
struct FrameCounts {
  int geometryCalls = 0, fills = 0, pictures = 0, layers = 0;
  long triangles = 0;
};

/// The sorting layers drawn: those of the renderers each camera draws, and the canvas (UI) as one.
int LayersInUse(eng::RenderService& render) {
  std::set<int> layers;
  for (eng::Camera* cam : render.DrawingCameras())
    for (eng::Renderer* r : render.DrawOrder(*cam)) layers.insert(r->sortingLayerIndex());
  return static_cast<int>(layers.size()) + 1;
}

FrameCounts Count(eng::RenderService& render) {
  FrameCounts n;
  std::set<const eng::Texture*> pictures;
  for (const eng::DrawList::Command& c : render.drawList().commands()) {
    if (c.kind == eng::DrawList::Command::Kind::Fill) ++n.fills;
    if (c.kind != eng::DrawList::Command::Kind::Triangles || c.indexCount == 0) continue;
    ++n.geometryCalls;
    n.triangles += c.indexCount / 3;
    if (c.texture) pictures.insert(c.texture);
  }
  n.pictures = static_cast<int>(pictures.size());
  n.layers = LayersInUse(render);
  return n;
}

/// The quads of the last drawn frame (two triangles each) as "centre-x centre-y width height" in
/// output pixels, for the floor program.
std::filesystem::path WriteQuads(eng::RenderService& render, const std::string& tag) {
  const auto& verts = render.drawList().vertices();
  const auto& idx = render.drawList().indices();
  auto file = std::filesystem::temp_directory_path() / ("lh_draw_quads_" + tag + "_" + std::to_string(::getpid()));
  std::ofstream out(file);
  for (const eng::DrawList::Command& c : render.drawList().commands()) {
    if (c.kind != eng::DrawList::Command::Kind::Triangles) continue;
    for (std::uint32_t i = 0; i + 6 <= c.indexCount; i += 6) {
      const auto& a = verts[c.firstVertex + static_cast<std::uint32_t>(idx[c.firstIndex + i])];
      const auto& b = verts[c.firstVertex + static_cast<std::uint32_t>(idx[c.firstIndex + i + 1])];
      const auto& d = verts[c.firstVertex + static_cast<std::uint32_t>(idx[c.firstIndex + i + 2])];
      const float w = std::hypot(b.x - a.x, b.y - a.y), h = std::hypot(d.x - b.x, d.y - b.y);
      out << (a.x + d.x) / 2 << ' ' << (a.y + d.y) / 2 << ' ' << w << ' ' << h << '\n';
    }
  }
  return file;
}

/// Runs the floor program and reads the milliseconds per frame it prints (negative on failure).
double RunFloor(const std::filesystem::path& quads, int w, int h, const char* mode, const char* driver) {
  const std::string size = std::to_string(w) + "x" + std::to_string(h);
  const std::string frames = std::to_string(MeasuredFrames());
  const std::string quadArg = quads.string();
  std::vector<const char*> argv = {LH_DRAW_FLOOR, "--quads",  quadArg.c_str(), "--size",   size.c_str(),   "--mode",
                                   mode,          "--driver", driver,          "--frames", frames.c_str(), nullptr};
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, LH_DRAW_FLOOR, &actions, nullptr, const_cast<char**>(argv.data()), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFd[1]);
  std::string text;
  char buf[256];
  for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  close(pipeFd[0]);
  int status = 0;
  if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  double ms = -1;
  if (auto at = text.find("ms/frame "); at != std::string::npos) ms = std::atof(text.c_str() + at + 9);
  return ms;
}

struct Result {
  std::string scene, size, renderer;
  double tickMs = 0, drawMs = 0, allocsPerFrame = 0;
  FrameCounts counts;
  long quads = 0;
  double floorTurnedMs = -1, floorBlitMs = -1;
};
std::vector<Result> g_results;

/// Draws `frames` frames of `world` into what its render service has as a target.
Result Measure(eng::World& world, const std::string& scene, int w, int h, const char* renderer, const char* driver) {
  auto& render = world.Service<eng::RenderService>();
  render.SetDrawPolicy(eng::RenderService::DrawPolicy::WhenAsked);  // the step ticks, RenderNow draws
  // The software renderer draws on this thread; opengl's (Mesa) has threads of its own: wall time.
  const bool wall = std::strcmp(renderer, "software") != 0;
  auto now = [wall] { return wall ? WallMs() : ThreadCpuMs(); };
  for (int i = 0; i < 30; ++i) {  // every cache warm
    world.Step(kDt);
    eng::World::Scope scope(world);
    render.RenderNow();
  }
  double tick = 0, draw = 0;
  const int frames = MeasuredFrames();
  const char* trace = std::getenv("LH_BENCH_TRACE_ALLOCS");
  long long allocs = 0;
  long long traceLeft = trace && *trace ? std::atoll(trace) : 0;
  for (int i = 0; i < frames; ++i) {
    world.Step(kDt);
    const double t1 = now();
    alloc_counter::Begin(traceLeft);
    {
      eng::World::Scope scope(world);
      render.RenderNow();
    }
    const long long n = alloc_counter::End();
    traceLeft = alloc_counter::g_traceLeft;
    allocs += n;
    draw += now() - t1;
  }
  // The ticks apart, without the counting around the drawing.
  for (int i = 0; i < frames; ++i) {
    const double t0 = ThreadCpuMs();
    world.Step(kDt);
    tick += ThreadCpuMs() - t0;
  }
  Result r;
  r.scene = scene;
  r.size = std::to_string(w) + "x" + std::to_string(h);
  r.renderer = renderer;
  r.tickMs = tick / frames;
  r.drawMs = draw / frames;
  r.allocsPerFrame = static_cast<double>(allocs) / frames;
  {
    eng::World::Scope scope(world);
    render.RenderNow();
  }
  r.counts = Count(render);
  const auto quads = WriteQuads(render, scene);
  for (const auto& c : render.drawList().commands())
    if (c.kind == eng::DrawList::Command::Kind::Triangles) r.quads += c.indexCount / 6;
  r.floorTurnedMs = RunFloor(quads, w, h, "turned", driver);
  r.floorBlitMs = RunFloor(quads, w, h, "blit", driver);
  if (!std::getenv("LH_DRAW_KEEP_QUADS")) std::filesystem::remove(quads);
  return r;
}

void Print(const Result& r) {
  std::printf(
      "%-10s %-9s %-8s tick %6.2f ms  draw %7.2f ms  tick+draw %7.2f ms | calls %4d (+%d fills) layers %2d "
      "pictures %3d quads %5ld triangles %6ld | allocs/drawn frame %.1f | floor turned %7.2f ms, blit %7.2f "
      "ms | draw/turned floor %.2f\n",
      r.scene.c_str(), r.size.c_str(), r.renderer.c_str(), r.tickMs, r.drawMs, r.tickMs + r.drawMs,
      r.counts.geometryCalls, r.counts.fills, r.counts.layers, r.counts.pictures, r.quads, r.counts.triangles,
      r.allocsPerFrame, r.floorTurnedMs, r.floorBlitMs, r.floorTurnedMs > 0 ? r.drawMs / r.floorTurnedMs : 0.0);
  std::fflush(stdout);
}

void Software(eng::World& world, const std::string& scene) {
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
    auto& render = world.Service<eng::RenderService>();
    if (!render.CreateOffscreen(w, h)) std::exit(1);
    g_results.push_back(Measure(world, scene, w, h, "software", "software"));
    Print(g_results.back());
  }
}

void OpenGl(eng::World& world, const std::string& scene) {
  eng::Window::Settings s;
  s.width = 1920;
  s.height = 1080;
  s.vsync = false;
  s.renderDriver = "opengl";
  std::string error;
  auto window = eng::Window::Open(s, &error);
  if (!window) {
    std::printf("%-10s opengl: no window (%s)\n", scene.c_str(), error.c_str());
    return;
  }
  auto& render = world.Service<eng::RenderService>();
  render.AttachWindow(*window);
  int w = 0, h = 0;
  eng::Letterbox lb = render.letterbox();
  w = lb.outputWidth, h = lb.outputHeight;
  g_results.push_back(Measure(world, scene, w, h, "opengl", "opengl"));
  Print(g_results.back());
  render.CreateOffscreen(w, h);  // the window goes first
}

// --callgrind: BattleDemo drawn at 1280 x 720 (software), collection on only around the drawing of
// the measured frames; prints the number of frames for bench_check.py.
int RunUnderCallgrind() {
  eng::World& world = Demo();
  auto& render = world.Service<eng::RenderService>();
  render.CreateOffscreen(1280, 720);
  render.SetDrawPolicy(eng::RenderService::DrawPolicy::WhenAsked);
  eng::World::Scope scope(world);
  for (int i = 0; i < 30; ++i) {
    world.Step(kDt);
    render.RenderNow();
  }
  const char* env = std::getenv("LH_BENCH_CALLGRIND_FRAMES");
  const int frames = env && *env ? std::atoi(env) : 10;
  CALLGRIND_START_INSTRUMENTATION;
  for (int i = 0; i < frames; ++i) {
    world.Step(kDt);
    CALLGRIND_TOGGLE_COLLECT;
    render.RenderNow();
    CALLGRIND_TOGGLE_COLLECT;
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  std::printf("callgrind frames: %d\n", frames);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // One core: the software renderer draws on one thread, and the floor runs where this runs.
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(std::max(0, sched_getcpu()), &one);
  sched_setaffinity(0, sizeof one, &one);

  eng::Log::SetLevel(eng::LogLevel::Warning);
  eng::AudioService::SetHeadless(true);
  eng::Resources::SetRoot(LH_ASSET_DIR);
  lh::ApplyProjectSettings();
  lh::RegisterGamePrefabs();
  lh::RegisterGameScenes();
  bool gl = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--callgrind") == 0) return RunUnderCallgrind();
    if (std::strcmp(argv[i], "--gl") == 0) gl = true;
  }
  Software(Demo(), "BattleDemo");
  Software(*stress::Battle().world, "Stress");
  if (gl) {
    OpenGl(Demo(), "BattleDemo");
    OpenGl(*stress::Battle().world, "Stress");
  }
  eng::AudioService::Shutdown();
  return 0;
}
