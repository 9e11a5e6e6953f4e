// lawnheroes: the game in a window, or headless for tests, screenshots and the simulator.
#include <CLI/CLI.hpp>

#include <string>

#include "app/Options.h"
#include "app/Run.h"

int main(int argc, char** argv) {
  CLI::App cli{"Lawn Heroes (草坪英雄): a lane-defence game", "lawnheroes"};
  app::Options options;
  app::AddRunOptions(cli, options);
  cli.set_version_flag("--version", std::string("lawnheroes ") + LH_VERSION);
  CLI11_PARSE(cli, argc, argv);
  return app::Run(options, argv[0]);
}
