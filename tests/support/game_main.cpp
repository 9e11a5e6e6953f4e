// Entry point of the game and end-to-end tests: the engine tests' set-up, then the game's own
// settings (sorting layers, title, save folder) as the program applies them at start-up.
#include <gtest/gtest.h>

#include "game/framework/ProjectSettings.h"
#include "support/test_setup.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  test::SetUpTestProgram();
  lh::ApplyProjectSettings();
  return RUN_ALL_TESTS();
}
