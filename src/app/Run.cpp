#include "app/Run.h"
#include "app/InputTape.h"
#include "app/StopSignals.h"
#include "engine/audio/audio_service.h"
#include "engine/storage/player_prefs.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/app_settings.h"
#include "engine/core/engine.h"
#include "engine/core/file_watcher.h"
#include "engine/host/desktop_host.h"
#include "engine/input/input_service.h"
#include "engine/input/keyboard.h"
#include "engine/input/window_focus.h"
#include "engine/render/camera.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/render_service.h"
#include "engine/render/window.h"
#include "engine/ui/text.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/BattleStateHash.h"
#include "game/battle/GameManager.h"
#include "game/data/GameData.h"
#include "game/prefabs/Prefabs.h"
#include "game/rewards/ADSSRewardAdverts.h"
#include "game/scenes/Scenes.h"

namespace app {
namespace {

constexpr double kMaxFrameSeconds = 0.1;  // a stall (window drag, debugger) is not one huge step
constexpr double kFrameSeconds = 1.0 / 60.0;

/// The scene to open: by build index or name; empty: scene 0 if the game registered one.
/// -1 for "none registered: an empty scene", -2 for an unknown scene.
int ResolveScene(const std::string& scene) {
  if (scene.empty()) return eng::SceneManager::Has(0) ? 0 : -1;
  // Names first: the battle levels are named "1", "2", ... and stand at other build indexes.
  int index = eng::SceneManager::IndexOf(scene);
  if (index >= 0) return index;
  bool digits = std::all_of(scene.begin(), scene.end(), [](unsigned char c) { return std::isdigit(c); });
  if (digits && scene.size() < 9 && eng::SceneManager::Has(std::stoi(scene))) return std::stoi(scene);
  return -2;
}

void BuildEmptyScene(eng::World& world) {
  auto& cam = world.CreateGameObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<eng::Camera>();
}

/// Screenshot bookkeeping shared by both loops.
struct Shot {
  std::string file;
  double at = 0;
  bool requested = false, done = false, ok = false;

  bool wanted() const { return !file.empty(); }
  /// Asks for the picture in the frame that reaches `at` (the frame about to run ends at `frameEnd`).
  void BeforeStep(eng::RenderService& render, double frameEnd) {
    if (wanted() && !requested && frameEnd >= at - 1e-6) {
      render.RequestScreenshot(file);
      requested = true;
    }
  }
  void AfterStep(eng::RenderService& render) {
    if (auto r = render.TakeScreenshotResult()) {
      done = true;
      ok = *r;
    }
  }
};

int Finish(const Shot& shot) {
  if (!shot.wanted()) return 0;
  if (!shot.done) {
    std::fprintf(stderr, "No screenshot written: the run ended before %.3f s\n", shot.at);
    return 1;
  }
  return shot.ok ? 0 : 1;
}

/// What drives the run besides the loop: the input tape, the bot, the fixed step.
struct Session {
  InputTape tape;
  std::unique_ptr<lh::AutoplayBot> bot;
  double dt = 1.0 / 60.0;  ///< the fixed step (headless, and a window while recording or replaying)
  int code = 0;            ///< a replay that ended elsewhere than recorded sets 1

  bool GameOver() const {
    const lh::GameManager* gm = lh::GameManager::Instance();
    return gm && gm->isGameOver;
  }
  /// After each Step: a replay that came to its end is checked.
  void AfterStep(eng::World& world) {
    if (tape.playing() && tape.finished(world)) code = std::max(code, tape.CheckEnd(world));
  }
};

// A game left to the bot or a replay without a frame limit still ends: after this much play.
constexpr double kUnattendedLimitSeconds = 4 * 3600;

int RunHeadless(const Options& o, eng::World& world, eng::RenderService& render, Session& session) {
  Shot shot{o.screenshot, o.at};
  const double dt = session.dt;
  // The run's length in frames of its own step (a replay's may differ from --dt).
  Options own = o;
  own.dt = dt;
  const long frames = HeadlessFrames(own);
  const bool untilShot = o.frames < 0 && o.seconds < 0 && shot.wanted();
  // Unlimited, the bot plays to the game over and a replay to its end.
  const bool toTheEnd = o.frames < 0 && o.seconds < 0 && !shot.wanted() && (session.bot || session.tape.playing());
  StopSignals signals;
  long n = 0;
  while (!world.quitRequested() && !StopSignals::Received()) {
    if (toTheEnd) {
      if (session.tape.playing() ? session.tape.finished(world) : session.GameOver()) break;
      if (world.realtime() >= kUnattendedLimitSeconds) break;
    } else if (n >= frames || (untilShot && shot.done)) {
      break;
    }
    shot.BeforeStep(render, static_cast<double>(n + 1) * dt);
    world.Step(static_cast<float>(dt));
    shot.AfterStep(render);
    session.AfterStep(world);
    ++n;
  }
  std::printf("ran %ld frames (%.2f s of game time)\n", n, world.time());
  if (session.bot) {
    const lh::GameManager* gm = lh::GameManager::Instance();
    std::printf("autoplay %s: %d gestures, wave %d, score %d%s\n", std::string(session.bot->name()).c_str(),
                session.bot->gestures(), gm ? gm->currentGameLevel : 0, gm ? gm->gameScore : 0,
                session.GameOver() ? ", game over" : "");
  }
  if (int sig = StopSignals::Received()) {
    std::fprintf(stderr, "Stopped by %s after %ld frames\n", StopSignals::Name(sig), n);
    return 128 + sig;
  }
  return std::max(Finish(shot), session.code);
}

/// For the start-up benchmark (bench/startup_bench.cpp): with LH_REPORT_FIRST_FRAME set, the
/// moment the first frame was presented, on the monotonic clock, goes to standard output.
void ReportFirstFrame() {
  const char* report = std::getenv("LH_REPORT_FIRST_FRAME");
  if (!report || !*report) return;
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  std::printf("first frame presented at %lld ns\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
  std::fflush(stdout);
}

int RunWindow(const Options& o, eng::World& world, eng::RenderService& render, eng::Window& window, Session& session) {
  using Clock = std::chrono::steady_clock;
  Shot shot{o.screenshot, o.at};
  bool limited = o.frames >= 0 || o.seconds >= 0;
  long n = 0;
  auto last = Clock::now();
  double dt = kFrameSeconds;  // the first frame has no measured delta
  eng::FramePacer pacer(o.noVsync        ? eng::FramePacer::Mode::Unpaced
                        : window.vsync() ? eng::FramePacer::Mode::TrustVsync
                                         : eng::FramePacer::Mode::Paced);
  while (!world.quitRequested()) {
    if (o.frames >= 0 && n >= o.frames) break;
    if (o.seconds >= 0 && world.realtime() >= o.seconds - 1e-9) break;
    if (!limited && shot.done) break;
    window.PollEvents(world);
    if (world.quitRequested()) break;
    // Recorded and replayed runs step the fixed delta, so that the replay steps the same.
    if (session.tape.recording() || session.tape.playing()) dt = session.dt;
    shot.BeforeStep(render, world.realtime() + dt);
    world.Step(static_cast<float>(dt));
    shot.AfterStep(render);
    session.AfterStep(world);
    if (++n == 1) ReportFirstFrame();

    // Without vsync the loop waits out the rest of the frame (idle, not spinning); --no-vsync runs free.
    const auto wait = pacer.FrameDone(Clock::now());
    if (pacer.vsyncFoundMissing())
      eng::Log::Info("Presenting does not wait for the display: frames are paced at 60 per second");
    if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
    auto now = Clock::now();
    dt = std::min(std::chrono::duration<double>(now - last).count(), kMaxFrameSeconds);
    last = now;
  }
  return std::max(Finish(shot), session.code);
}

}  // namespace

int Run(const Options& o, const char* argv0) {
  eng::Resources::SetRoot(eng::Resources::LocateRoot(argv0));
  std::optional<Replay> replay;
  if (!o.replay.empty()) {
    std::string error;
    replay = ReadReplay(o.replay, error);
    if (!replay) {
      std::fprintf(stderr, "Cannot play the replay: %s\n", error.c_str());
      return 2;
    }
  }
  eng::Random::Seed(replay ? replay->seed : o.seed);
  eng::AppSettings::SetDataDir(o.dataDir);
  eng::AppSettings::SetHeadless(o.headless);
  eng::AudioService::SetHeadless(o.headless);
  if (!o.dataDir.empty()) eng::PlayerPrefs::SetDataDirectory(o.dataDir);
  RegisterCheckScenes();
  lh::RegisterGamePrefabs();
  lh::RegisterGameScenes();

  int scene = ResolveScene(o.scene);
  if (replay && replay->sceneIndex >= 0) {
    if (!eng::SceneManager::Has(replay->sceneIndex)) {
      std::fprintf(stderr, "The replay opens scene %d, which this game does not have\n", replay->sceneIndex);
      return 2;
    }
    scene = replay->sceneIndex;
  }
  if (scene == -2) {
    std::fprintf(stderr, "Unknown scene '%s'\n", o.scene.c_str());
    return 2;
  }

  std::unique_ptr<eng::Window> window;
  std::string error;
  if (o.headless) {
    if (!eng::Window::InitHeadless(&error)) {
      std::fprintf(stderr, "Cannot start the headless video driver: %s\n", error.c_str());
      return 1;
    }
  } else {
    eng::Window::Settings ws;
    ws.width = o.windowWidth;
    ws.height = o.windowHeight;
    ws.fullscreen = o.fullscreen;
    ws.vsync = !o.noVsync;
    ws.renderDriver = o.renderDriver;
    window = eng::Window::Open(ws, &error);
    if (!window) {
      std::fprintf(stderr, "No display available (%s); run with --headless to play without a window\n", error.c_str());
      return 1;
    }
  }

  // The host activity of the desktop: adverts, rewards and service pages in the part of a phone's.
  eng::DesktopHost host(eng::DesktopHostSettings::Load(o.hostSettings.empty() ? eng::DesktopHostSettings::DefaultPath()
                                                                              : o.hostSettings));
  eng::ScopedHost installedHost(host);
  // The rewards screen's paid presses bring their video through the same bridge.
  lh::ADSSRewardAdverts rewardAdverts;
  lh::RewardAdverts::Install(&rewardAdverts);

  // Testers start the game on a chosen day: the clock starts there and runs on, in the zone given.
  std::unique_ptr<eng::StartedClock> startedClock;
  if (auto instant = eng::ParseIsoInstant(o.clock)) {
    startedClock = std::make_unique<eng::StartedClock>(instant->unixSeconds, instant->utcOffsetSeconds);
    eng::DeviceClock::Install(startedClock.get());
    eng::Log::Info("Device clock starts at " + eng::FormatIsoInstant(*instant));
  }

  int code = 0;
  {
    eng::World world;
    auto& render = world.Service<eng::RenderService>();
    // The pointer, the keys and the window's focus hook the window's events before the first frame.
    world.Service<eng::InputService>();
    world.Service<eng::KeyboardService>();
    world.Service<eng::WindowFocusService>();
    world.Service<eng::AudioService>().SetRecording(false);  // the record of plays is for tests
    if (!o.tablesDir.empty()) lh::GameData::SetFolder(o.tablesDir);
    if (window) {
      render.AttachWindow(*window);
      // Designers edit the tables while the game runs: each edit rebuilds its table.
      world.Service<eng::FileWatchService>();
      lh::GameData::WatchFiles();
    } else {
      render.CreateOffscreen(eng::kReferenceWidth, eng::kReferenceHeight);
      render.SetDrawPolicy(eng::RenderService::DrawPolicy::WhenAsked);
    }
    Session session;
    session.dt = replay ? replay->dt : o.dt;
    const std::uint64_t digest = lh::GameData::Digest();
    if (replay) {
      if (replay->data && *replay->data != digest) {
        std::fprintf(stderr,
                     "Warning: the data tables differ from the recording's (recorded %s, now %s): the battle may "
                     "play differently\n",
                     lh::FormatHash(*replay->data).c_str(), lh::FormatHash(digest).c_str());
        eng::Log::Warning("The replay was recorded with other data tables");
      }
      session.tape.Play(world, *replay);
    }
    if (!o.autoplay.empty()) {
      session.bot = lh::AutoplayBot::Make(o.autoplay, o.seed);
      if (session.bot) session.bot->Attach(world);
    }
    if (!o.record.empty()) {
      Replay header;
      header.seed = o.seed;
      header.sceneIndex = scene;
      header.dt = o.dt;
      header.data = digest;
      header.player = session.bot ? "autoplay " + o.autoplay : "a person";
      std::string recordError;
      if (!session.tape.Record(world, o.record, header, recordError)) {
        std::fprintf(stderr, "Cannot record: %s\n", recordError.c_str());
        code = 2;
      }
    }
    if (code == 0) {
      if (scene >= 0)
        world.LoadSceneNow(scene);
      else
        BuildEmptyScene(world);
      if (window) {
        // Read and rasterised while the scene starts.
        render.ReadPagesAhead();
        std::vector<std::pair<int, std::string>> labels;
        for (const eng::Text* text : world.FindObjectsOfType<eng::Text>())
          labels.emplace_back(text->fontSize(), text->text());
        render.RenderLabelsAhead(labels);
      }
      code = window ? RunWindow(o, world, render, *window, session) : RunHeadless(o, world, render, session);
    }
    if (session.tape.recording() && !session.tape.Stop(world)) code = std::max(code, 1);
    if (session.bot) session.bot->Detach();
  }
  window.reset();
  lh::RewardAdverts::Install(nullptr);
  eng::DeviceClock::Install(nullptr);
  eng::AudioService::Shutdown();
  eng::Window::ShutdownSdl();
  return code;
}

}  // namespace app
