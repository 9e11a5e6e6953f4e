// The program's --clock option: testers start the device clock at a chosen instant and zone.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

/// Runs the program with `args`; its output (both streams) and exit code.
std::string RunProgram(const std::string& args, int& code) {
  std::string cmd = std::string("\"") + LH_BINARY + "\" " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  while (p && fgets(buf, sizeof buf, p)) out += buf;
  int status = p ? pclose(p) : -1;
  code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

TEST(ClockOption, StartsTheDeviceClockAtTheInstantInItsZone) {
  int code = 0;
  std::string help = RunProgram("--help", code);
  EXPECT_EQ(code, 0);
  EXPECT_NE(help.find("--clock"), std::string::npos);
  EXPECT_NE(help.find("2025-01-05T10:00:00+08:00"), std::string::npos);

  std::string out = RunProgram("--headless --frames 1 --clock 2025-01-05T10:00:00+08:00 --data-dir \"" +
                                   ::testing::TempDir() + "lh-clock-option\"",
                               code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("Device clock starts at 2025-01-05T10:00:00+08:00"), std::string::npos) << out;

  out = RunProgram("--headless --frames 1 --clock 2025-01-05T10:00:00", code);  // no zone
  EXPECT_NE(code, 0);
  EXPECT_NE(out.find("--clock"), std::string::npos) << out;
}

}  // namespace
