#pragma once
// The program's command line: what to run and how.

#include <cstdint>
#include <string>

namespace CLI {
class App;
}

namespace app {

struct Options {
  bool headless = false;
  long frames = -1;        ///< frames to run (-1: not limited by a frame count)
  double seconds = -1;     ///< seconds to run (-1: not limited by time)
  double dt = 1.0 / 60.0;  ///< headless fixed delta time
  std::uint64_t seed = 1;
  std::string scene;       ///< scene name or build index; empty: scene 0, or an empty scene
  std::string screenshot;  ///< PNG to write of the frame at `at` seconds
  double at = 0;
  int windowWidth = 1280, windowHeight = 720;
  bool fullscreen = false;
  bool noVsync = false;
  std::string renderDriver;
  std::string dataDir;
  std::string tablesDir;     ///< folder of the five data tables; empty: the installed ones
  std::string hostSettings;  ///< the desktop host's settings file; empty: the installed one
  std::string clock;     ///< instant the device clock starts at ("2025-01-05T10:00:00+08:00"); empty: the real clock
  std::string record;    ///< replay file to record the run's pointer into
  std::string replay;    ///< replay file to play back
  std::string autoplay;  ///< strategy of the autoplay bot; empty: a person plays
};

/// Bounds of the run options: a headless run is at most this many frames (over 190 days at 60
/// frames a second), its fixed delta time from a tenth of a millisecond to a second.
inline constexpr long kMaxFrames = 1000000000;
inline constexpr double kMinDt = 1e-4, kMaxDt = 1.0;
/// --seconds and --at: at most this many seconds (116 days).
inline constexpr double kMaxSeconds = 1e7;
/// A headless run without --frames or --seconds and without a screenshot.
inline constexpr long kDefaultHeadlessFrames = 600;

/// Adds the options of a run (window or headless) to `cli`, storing into `options`. Each number is
/// checked as it is read (finite and within its bounds; "nan" is refused).
void AddRunOptions(CLI::App& cli, Options& options);

/// What the options ask that cannot be run, in one line ("--at 100 is after the end of the run
/// (5 s)"); empty when they can be.
std::string CheckRunOptions(const Options& options);

/// Frames of a headless run: --frames; or --seconds at --dt, rounded; or, for a screenshot alone,
/// up to the frame that reaches --at; or kDefaultHeadlessFrames. Only for options that pass
/// CheckRunOptions.
long HeadlessFrames(const Options& options);

/// Frames to run until the frame whose end reaches `at` seconds at `dt` (1 for `at` 0).
long FramesToReach(double at, double dt);

}  // namespace app
