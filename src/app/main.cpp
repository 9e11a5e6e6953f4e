// lawnheroes: the game in a window, or headless for tests, screenshots and the simulator.
#include <CLI/CLI.hpp>

#include <string>

#include "app/CheckData.h"
#include "app/Options.h"
#include "app/Run.h"

int main(int argc, char** argv) {
  CLI::App cli{"Lawn Heroes (草坪英雄): a lane-defence game", "lawnheroes"};
  app::Options options;
  app::AddRunOptions(cli, options);
  cli.set_version_flag("--version", std::string("lawnheroes ") + LH_VERSION);

  std::string dataDir = "assets/data";
  CLI::App* checkData = cli.add_subcommand("check-data", "Check the five data tables in a folder and report every problem");
  checkData->add_option("dir", dataDir, "Folder of the tables (default: assets/data)");

  CLI11_PARSE(cli, argc, argv);
  if (*checkData) return RunCheckData(dataDir);
  return app::Run(options, argv[0]);
}
