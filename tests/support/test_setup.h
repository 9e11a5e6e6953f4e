#pragma once
// The entry point every test program shares: a quiet console log, the silent sound device (plays
// still recorded), the assets of the build folder, a key-value store of the program's own in a
// temporary folder (never the player's), and no browser window ever opened.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/audio/audio_service.h"
#include "engine/core/app_settings.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace test {

/// Runs the tests after `configure` (what the program sets up at start-up: for the game, its
/// settings); a program that names nothing is the engine's, under a name of its own.
inline int RunTestProgram(int argc, char** argv, const std::function<void()>& configure) {
  ::testing::InitGoogleTest(&argc, argv);
  eng::Log::SetConsole(false);
  eng::AudioService::SetHeadless(true);
  eng::Resources::SetRoot(LH_ASSET_DIR);
  eng::AppSettings::SetHeadless(true);  // web pages are logged, never opened
  if (configure) configure();
  if (eng::AppSettings::Identity().environmentPrefix.empty()) {
    eng::AppIdentity id;
    id.title = "engine tests";
    id.organisation = id.application = "EngineTests";
    id.environmentPrefix = "ENGINE_TESTS";
    eng::AppSettings::SetIdentity(id);
  }
  std::string dir = (std::filesystem::temp_directory_path() / "lh-tests-XXXXXX").string();
  if (!mkdtemp(dir.data())) return 1;
  setenv((eng::AppSettings::Identity().environmentPrefix + "_DATA_DIR").c_str(), dir.c_str(), 1);
  const int code = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return code;
}

}  // namespace test
