// Entry point of the game and end-to-end tests: the game's settings (sorting layers, title, save
// folder) applied as the program applies them at start-up, then the engine tests' set-up.
#include "game/framework/ProjectSettings.h"
#include "support/test_setup.h"

int main(int argc, char** argv) { return test::RunTestProgram(argc, argv, lh::ApplyProjectSettings); }
