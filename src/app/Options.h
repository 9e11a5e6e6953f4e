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

/// Adds the options of a run (window or headless) to `cli`, storing into `options`.
void AddRunOptions(CLI::App& cli, Options& options);

}  // namespace app
