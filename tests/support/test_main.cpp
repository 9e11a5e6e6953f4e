// Test entry point: quiet console log, assets from the build folder.
#include <gtest/gtest.h>

#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  eng::Log::SetConsole(false);
  eng::AudioService::SetHeadless(true);  // silent device, plays still recorded
  eng::Resources::SetRoot(LH_ASSET_DIR);
  return RUN_ALL_TESTS();
}
