// lawnheroes: the game in a window, or headless for tests, screenshots and the simulator.
#include <malloc.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/resources.h"

#include "game/framework/ProjectSettings.h"

#include "app/AdGatingCommand.h"
#include "app/ArtCommands.h"
#include "app/CheckData.h"
#include "app/Options.h"
#include "app/Run.h"
#include "app/SimulateCommand.h"

namespace {

int Main(int argc, char** argv) {
  lh::ApplyProjectSettings();
  CLI::App cli{"Lawn Heroes (草坪英雄): a lane-defence game", "lawnheroes"};
  cli.get_formatter()->column_width(34);  // two spaces after the longest option: help2man reads the table
  app::Options options;
  app::AddRunOptions(cli, options);
  cli.set_version_flag("--version", std::string("lawnheroes ") + LH_VERSION);

  std::string dataDir = "assets/data";
  CLI::App* checkData =
      cli.add_subcommand("check-data", "Check the five data tables in a folder and report every problem");
  checkData->add_option("dir", dataDir, "Folder of the tables (default: assets/data)");
  std::string readme = "assets/data/README.md";
  CLI::App* dataReadme = cli.add_subcommand("data-readme", "Write the column tables of the data README from the code");
  dataReadme->add_option("file", readme, "The README (default: assets/data/README.md)");

  app::SimulateOptions simulate;
  CLI::App* simulateCmd = app::AddSimulateCommand(cli, simulate);

  app::AdGatingOptions adGating;
  CLI::App* adGatingCmd = app::AddAdGatingCommand(cli, adGating);
  app::AddAddressServiceOption(cli);

  std::vector<std::string> preview;
  std::string previewSkin, contactSheet;
  cli.add_option("--preview-skeleton", preview, "Render an animation to PNG frames: NAME ANIMATION DIR")
      ->expected(3)
      ->type_name("NAME ANIMATION DIR");
  cli.add_option("--skin", previewSkin, "Skin for --preview-skeleton");
  cli.add_option("--contact-sheet", contactSheet, "Render every sprite on one PNG sheet");

  CLI11_PARSE(cli, argc, argv);
  if (*checkData) return RunCheckData(dataDir);
  if (*simulateCmd) return app::RunSimulate(simulate, argv[0]);
  if (*adGatingCmd) return app::RunAdGating(adGating);
  if (*dataReadme) return RunDataReadme(readme);
  if (!preview.empty() || !contactSheet.empty()) {
    eng::Resources::SetRoot(eng::Resources::LocateRoot(argv[0]));
    if (!contactSheet.empty()) return app::ContactSheet(contactSheet);
    return app::PreviewSkeleton(preview[0], preview[1], preview[2], previewSkin);
  }
  if (std::string problem = app::CheckRunOptions(options); !problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 2;
  }
  return app::Run(options, argv[0]);
}

}  // namespace

int main(int argc, char** argv) {
  // The heap grows and is given back in steps of 64 MiB, not of a few pages: at start the scene's
  // loading threads allocate at once, and growing and trimming the heap page by page made them
  // (and the drawing thread) wait on each other.
  mallopt(M_TOP_PAD, 64 << 20);
  // Whatever escapes a command ends it in one line and a failure, never in an abort.
  try {
    return Main(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lawnheroes: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "lawnheroes: stopped by an unknown error\n");
  }
  return 1;
}
