// `lawnheroes ad-gating`: the values a support person reads, in their stable form.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/https_test_server.h"

namespace {

struct Output {
  std::string out;
  // Stays -1 when the pipe cannot be opened or the shell does not exit normally, so it matches no
  // real exit code.
  int status = -1;
};

// The shell splits `args` into words, so callers quote what may hold spaces. Stderr is dropped,
// which leaves `out` with standard output alone for exact comparison.
Output RunCommand(const std::string& args) {
  Output o;
  const std::string cmd = std::string("'") + LH_BINARY + "' ad-gating " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return o;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p)) o.out += buf;
  // Reading to the end first lets the command finish writing; pclose then waits for it and returns
  // a raw wait status, not the exit code.
  const int raw = pclose(p);
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return o;
}

TEST(AdGatingCommand, PrintsTheFourValuesAtTheGivenInstant) {
  struct Case {
    const char* clock;
    const char* out;
  } cases[] = {
      {"2024-03-08T06:59:00+08:00", "是禁区=false\nInFreeTime=true\nIsWeekend=false\nIsWorkDay=false\n"},
      {"2024-02-04T10:00:00+08:00", "是禁区=false\nInFreeTime=true\nIsWeekend=true\nIsWorkDay=true\n"},
      {"2024-10-01T10:00:00Z", "是禁区=false\nInFreeTime=true\nIsWeekend=false\nIsWorkDay=false\n"},
  };
  // Weekend and work day are not opposites: Sunday 2024-02-04 expects both, Friday 2024-03-08 at
  // 06:59 neither.
  for (const Case& c : cases) {
    Output o = RunCommand(std::string("--clock ") + c.clock);
    EXPECT_EQ(o.status, 0) << c.clock;
    EXPECT_EQ(o.out, c.out) << c.clock;
  }
  EXPECT_NE(RunCommand("--clock 2024-03-08T07:00:00").status, 0) << "an instant needs its zone";
  EXPECT_NE(RunCommand("--url http://127.0.0.1:1").status, 0) << "plain http is refused";
}

TEST(AdGatingCommand, AsksTheServiceForTheCity) {
  test::TestCa ca("Lawn Heroes test CA");
  test::TestServer server(ca);
  server.http().Get("/getIp", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"code":0,"data":{"city":"南京市"}})", "application/json");
  });
  // The route is registered before the start, so the first request finds it.
  server.Start();
  Output o = RunCommand("--clock 2024-03-08T07:00:00+08:00 --ca-file '" + ca.caFile() + "' --url " + server.url());
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "city=南京市\n是禁区=true\nInFreeTime=false\nIsWeekend=false\nIsWorkDay=true\n");

  // Without trusting the test authority the look-up fails: an empty city and status 1.
  o = RunCommand("--clock 2024-03-08T07:00:00+08:00 --url " + server.url());
  EXPECT_EQ(o.status, 1);
  // The instant is the same as above, so only the missing city turns 是禁区 from true to false.
  EXPECT_EQ(o.out, "city=\n是禁区=false\nInFreeTime=false\nIsWeekend=false\nIsWorkDay=true\n");
}

}  // namespace
