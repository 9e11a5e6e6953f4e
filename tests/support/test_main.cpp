// Test entry point: quiet console log, assets from the build folder, a key-value store of the
// process's own in a temporary folder (never the player's), and no browser window ever opened.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/audio_service.h"
#include "engine/core/app_settings.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  eng::Log::SetConsole(false);
  eng::AudioService::SetHeadless(true);  // silent device, plays still recorded
  eng::Resources::SetRoot(LH_ASSET_DIR);
  std::string dir = (std::filesystem::temp_directory_path() / "lh-tests-XXXXXX").string();
  if (!mkdtemp(dir.data())) return 1;
  setenv("LAWNHEROES_DATA_DIR", dir.c_str(), 1);
  eng::AppSettings::SetHeadless(true);  // web pages are logged, never opened
  const int code = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return code;
}
