// lawnheroes: the game in a window, or headless for tests, screenshots and the simulator.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "engine/core/engine.h"

int main(int argc, char** argv) {
  CLI::App app{"Lawn Heroes (草坪英雄): a lane-defence game", "lawnheroes"};
  bool headless = false;
  long frames = -1;
  double seconds = -1;
  double dt = 1.0 / 60.0;
  std::uint64_t seed = 1;
  app.add_flag("--headless", headless, "Run without a window (fixed delta time, silent sound)");
  app.add_option("--frames", frames, "Headless: number of frames to run");
  app.add_option("--seconds", seconds, "Headless: seconds of game time to run");
  app.add_option("--dt", dt, "Headless: fixed delta time in seconds")->check(CLI::PositiveNumber);
  app.add_option("--seed", seed, "Seed of the random source");
  app.set_version_flag("--version", std::string("lawnheroes ") + LH_VERSION);
  CLI11_PARSE(app, argc, argv);

  eng::Resources::SetRoot(eng::Resources::LocateRoot(argv[0]));
  eng::Random::Seed(seed);
  eng::World world;
  if (headless) {
    long n = frames >= 0 ? frames : (seconds >= 0 ? static_cast<long>(seconds / dt + 0.5) : 600);
    for (long i = 0; i < n && !world.quitRequested(); ++i) world.Step(static_cast<float>(dt));
    std::printf("ran %ld frames (%.2f s of game time)\n", n, world.time());
    return 0;
  }
  std::fprintf(stderr, "No window yet; run with --headless\n");
  return 1;
}
