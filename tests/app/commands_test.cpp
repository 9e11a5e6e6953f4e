// The program as a player or a designer starts it: headless runs end when told (by their options
// or by a signal), and commands given what they cannot use end in one clear line and a non-zero
// exit, never in an abort.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;

class Program : public ::testing::Test {
 protected:
  Program() {
    std::string tmpl = (fs::temp_directory_path() / "lh-app-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
  }
  ~Program() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  /// A headless run of the program with its own save folder.
  test::ChildResult Headless(std::vector<std::string> args, double limit = 60, int signal = 0, double after = 0) {
    args.insert(args.begin(), {"--headless", "--data-dir", dir + "/save"});
    return test::RunChild(test::Program(args), limit, signal, after);
  }
  static int Lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
  }

  std::string dir;
};

TEST_F(Program, AHeadlessRunStopsCleanlyOnSigtermAndSigint) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    // A run of a day of game time: only the signal ends it.
    test::ChildResult r = Headless({"--seconds", "86400", "--scene", "1"}, 60, sig, 1.5);
    EXPECT_FALSE(r.timedOut);
    ASSERT_TRUE(r.exited) << "ended by signal " << r.signal;
    EXPECT_EQ(r.code, 128 + sig);
    EXPECT_NE(r.err.find(sig == SIGTERM ? "Stopped by SIGTERM after" : "Stopped by SIGINT after"), std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("ran "), std::string::npos);
  }
}

TEST_F(Program, AHeadlessRunEndsWithItsFramesEvenBeforeTheScreenshot) {
  // Refused before it starts: the picture would come after the last frame.
  test::ChildResult r = Headless({"--frames", "5", "--screenshot", dir + "/x.png", "--at", "100"}, 30);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(Lines(r.err), 1) << r.err;
  EXPECT_NE(r.err.find("after the end of the run"), std::string::npos) << r.err;

  r = Headless({"--screenshot", dir + "/x.png", "--at", "nan"}, 30);
  EXPECT_FALSE(r.timedOut);
  EXPECT_TRUE(r.exited);
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find("not a finite number"), std::string::npos) << r.err;

  // A screenshot inside the run is written, and the run still lasts its frames.
  r = Headless({"--frames", "4", "--screenshot", dir + "/y.png", "--at", "0.02"}, 60);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("ran 4 frames"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(dir + "/y.png"));
}

TEST_F(Program, ASkeletonPreviewIntoAFolderThatCannotBeMadeIsOneClearError) {
  std::ofstream(dir + "/a-file") << "not a folder";
  for (std::string target : {dir + "/a-file/frames", dir + "/a-file", std::string("/proc/lawnheroes-frames")}) {
    SCOPED_TRACE(target);
    test::ChildResult r =
        test::RunChild(test::Program({"--preview-skeleton", "HeroCard_天海", "拳头/Animation_Idle", target}), 60);
    ASSERT_TRUE(r.exited) << "ended by signal " << r.signal;
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Cannot make the folder " + target + ": "), std::string::npos) << r.err;
  }
  test::ChildResult r =
      test::RunChild(test::Program({"--preview-skeleton", "HeroCard_天海", "拳头/Animation_Idle", dir + "/ok"}), 60);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir + "/ok/HeroCard_天海_0000.png"));
}

// In play, files that never end or block their reader are a logged error each, and the game goes on.
TEST_F(Program, APlayedBattleGoesOnPastTablesAndSettingsThatAreNoFiles) {
  const fs::path shipped = fs::path(LH_SOURCE_DIR) / "assets" / "data";
  const fs::path data = dir + "/data";
  fs::create_directories(data);
  for (auto& e : fs::directory_iterator(shipped))
    if (e.path().extension() == ".csv") fs::copy_file(e.path(), data / e.path().filename());
  fs::remove(data / "cards.csv");
  mkfifo((data / "cards.csv").c_str(), 0644);
  fs::remove(data / "levels.csv");
  fs::create_symlink("/dev/zero", data / "levels.csv");
  mkfifo((dir + "/host.json").c_str(), 0644);
  test::ChildResult r =
      Headless({"--scene", "1", "--frames", "120", "--data", data.string(), "--host-settings", dir + "/host.json"}, 60);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("ran 120 frames"), std::string::npos);
  EXPECT_NE(r.err.find("cards.csv): it is a FIFO, not a file"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("levels.csv): it is a character device, not a file"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("host.json cannot be read (it is a FIFO, not a file)"), std::string::npos) << r.err;
}

TEST_F(Program, CheckDataFailsOnATableWithoutRowsOrThatIsNoFile) {
  const fs::path shipped = fs::path(LH_SOURCE_DIR) / "assets" / "data";
  struct Case {
    const char* what;
    void (*make)(const fs::path& cards);
    const char* expected;
  } cases[] = {
      {"empty", [](const fs::path& f) { std::ofstream(f, std::ios::trunc); }, "cards.csv: the file is empty"},
      {"header only", [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << "id,name,costSunValue,cd\n"; },
       "cards.csv: no rows after the header line"},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); },
       "cards.csv: cannot read the file: it is a folder"},
      {"a FIFO", [](const fs::path& f) { mkfifo(f.c_str(), 0644); }, "cards.csv: cannot read the file: it is a FIFO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path data = dir + "/" + c.what;
    fs::create_directories(data);
    for (auto& e : fs::directory_iterator(shipped))
      if (e.path().extension() == ".csv" && e.path().filename() != "cards.csv")
        fs::copy_file(e.path(), data / e.path().filename());
    c.make(data / "cards.csv");
    test::ChildResult r = test::RunChild(test::Program({"check-data", data.string()}), 30);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find((data / c.expected).string()), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("rows: 1 error"), std::string::npos) << r.out;
  }
  EXPECT_EQ(test::RunChild(test::Program({"check-data", shipped.string()}), 30).code, 0);
}

}  // namespace
