// Entry point of the engine tests (tests/support/test_setup.h).
#include "support/test_setup.h"

int main(int argc, char** argv) { return test::RunTestProgram(argc, argv, nullptr); }
