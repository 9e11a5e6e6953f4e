// Entry point of the engine tests: quiet console log, silent sound, assets from the build folder.
#include <gtest/gtest.h>

#include "support/test_setup.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  test::SetUpTestProgram();
  return RUN_ALL_TESTS();
}
