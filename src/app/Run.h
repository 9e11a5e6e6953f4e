#pragma once
// Running the game: in a window, or headless with a fixed delta time.

#include "app/Options.h"

namespace app {

/// Runs the game as `options` say; the program's exit code.
int Run(const Options& options, const char* argv0);

/// Registers the scenes the program can open that are not the game's own (checks of the engine).
void RegisterCheckScenes();

}  // namespace app
