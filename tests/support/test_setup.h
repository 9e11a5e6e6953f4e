#pragma once
// What every test program sets up before its tests: a quiet console log, the silent sound device
// (plays still recorded) and the assets of the build folder.

#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace test {

inline void SetUpTestProgram() {
  eng::Log::SetConsole(false);
  eng::AudioService::SetHeadless(true);
  eng::Resources::SetRoot(LH_ASSET_DIR);
}

}  // namespace test
