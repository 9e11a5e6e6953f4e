// The balance simulator (`lawnheroes simulate`), run as a designer runs it on a table of short
// battles: the same seeds give the very same rows with one worker and with four, and as three
// shards merged; the GNU parallel example and the Slurm array script play their shards here;
// Ctrl-C keeps the rows played so far; plots, a summary and the pools' largest sizes come out;
// bad options are refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/program.h"

namespace {

namespace fs = std::filesystem;

// Two strategies over six seeds make the 12 battles that the row counts and the "12 battles"
// messages below rest on, so a change here means changing those too.
constexpr const char* kStrategies = "plain,strong";
constexpr int kSeeds = 6;

/// The shipped tables with a level table whose battles end within a minute of play: crowds of
/// walkers from the third second on.
struct ShortBattles {
  // Members are initialised in the order they are declared, so `dir` has to stay above `data`,
  // whose path is built from it.
  test::TempFolder dir{"lh-simulate"};
  std::string data = dir / "data";
  ShortBattles() {
    // Neither copy_file nor a plain file write creates the parent folder, so it has to exist
    // first.
    fs::create_directory(data);
    // A shipped table that is missing makes copy_file throw here, before a battle is run.
    for (const char* table : {"cards.csv", "heroes.csv", "weapons.csv", "enemies.csv"})
      fs::copy_file(fs::path(LH_SOURCE_DIR) / "assets/data" / table, fs::path(data) / table);
    // Wave 1 sends 6 groups of 3 to 5, the upper bound excluded. Its first group is a single
    // enemy, so the expected total is 1 + 5 × 3.5 = 18.5, the number looked up in
    // levels_strength.csv below. Editing these columns breaks that check. In both waves the
    // enemyType shares add up to 100.
    test::WriteText(
        fs::path(data) / "levels.csv",
        "id,name,totalGenratedNumber,minTime,maxTime,minGenratedNumber,maxGenratedNumber,enemyEstimate,note,"
        "waiteTime,isHaveWeaponEnemy,generateProbability_HaveWeapon,minGenerateSun,maxGenerateSun,"
        "enemyType_PT,enemyType_WB,enemyType_DD,enemyType_TT,enemyType_CG,enemyType_GLQ,enemyType_JR\n"
        "x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x\n"
        "1,1,6,1,2,3,5,20,,3,0,0,4,6,60,20,20,0,0,0,0\n"
        "2,2,40,0.5,1,4,6,180,,2,1,50,6,8,30,20,20,10,10,10,0\n");
  }
  /// Runs `simulate` with the short battles and `args`; its exit code in `code`.
  std::string Simulate(const std::string& args, int& code) const {
    // `args` is appended as it stands, so callers quote the paths inside it themselves.
    return test::RunProgram("simulate --strategy " + std::string(kStrategies) + " --seeds " + std::to_string(kSeeds) +
                                " --data \"" + data + "\" " + args,
                            code);
  }
};

// Compares just the leading signature bytes, so it proves that a PNG was started, not what it
// shows. The \x89 escape ends at the P because P is no hex digit.
bool IsPng(const fs::path& file) { return test::ReadText(file).starts_with("\x89PNG\r\n"); }

// Counts newlines, so the header counts as a line and a last row still without its newline does
// not.
int Lines(const fs::path& file) {
  const std::string text = test::ReadText(file);
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(Simulate, TheSameRowsWithOneOrFourWorkersAndFromThreeShardsMerged) {
  ShortBattles battles;
  const std::string one = battles.dir / "one", four = battles.dir / "four", merged = battles.dir / "merged";
  int code = 0;
  // Run without --quiet, since the progress text is checked below.
  std::string out = battles.Simulate("--jobs 1 --out \"" + one + "\"", code);
  ASSERT_EQ(code, 0) << out;
  EXPECT_NE(out.find("plain: 6 battles"), std::string::npos) << out;
  EXPECT_NE(out.find("strong: 6 battles"), std::string::npos) << out;
  EXPECT_NE(out.find("x real time on one core"), std::string::npos) << out;
  EXPECT_NE(out.find("left"), std::string::npos) << "no progress shown: " << out;
  // The pools at their largest, the same whichever worker played which battle.
  auto pools = [](const std::string& text) {
    // Cuts out the text from the pools heading up to the line that names the result files. Without
    // the heading the result is empty; without the end marker it runs to the end of the output.
    const auto from = text.find("pools at their largest over 12 battles"), to = text.find("results, summary");
    return from == std::string::npos || to < from ? std::string() : text.substr(from, to - from);
  };
  // The next two checks prove that this block has content; otherwise two empty blocks would pass
  // the comparison with four workers.
  const std::string poolsOfOne = pools(out);
  EXPECT_NE(poolsOfOne.find("\n  普通僵尸  "), std::string::npos) << out;
  EXPECT_NE(poolsOfOne.find("\nobjects alive at most in one battle: "), std::string::npos) << out;
  out = battles.Simulate("--jobs 4 --out \"" + four + "\"", code);
  ASSERT_EQ(code, 0) << out;
  EXPECT_EQ(pools(out), poolsOfOne);
  std::string shards;
  // Shards are numbered from 1, and each gets its own folder so that the merge can be given all
  // three.
  for (int i = 1; i <= 3; ++i) {
    const std::string part = battles.dir / ("shard-" + std::to_string(i));
    out = battles.Simulate("--jobs 2 --shard " + std::to_string(i) + "/3 --quiet --out \"" + part + "\"", code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(Lines(fs::path(part) / "results.csv"), 1 + 2 * 2) << "shard " << i << ": two seeds, two strategies";
    shards += " \"" + part + "\"";
  }
  // Called without the Simulate helper, because a merge gets only the shard folders, with no
  // strategies, seeds or tables.
  out = test::RunProgram("simulate --merge" + shards + " --out \"" + merged + "\"", code);
  ASSERT_EQ(code, 0) << out;
  EXPECT_NE(out.find("merged 12 battles from 3 folders"), std::string::npos) << out;

  const std::string rows = test::ReadText(fs::path(one) / "results.csv");
  EXPECT_EQ(Lines(fs::path(one) / "results.csv"), 1 + 12);
  EXPECT_TRUE(
      rows.starts_with("strategy,seed,waves_survived,score,sun_collected,heroes_placed,heroes_lost,"
                       "heroes_removed,kills_普通僵尸,"))
      << rows;
  EXPECT_NE(rows.find("\nplain,1,"), std::string::npos);
  EXPECT_NE(rows.find("\nstrong,6,"), std::string::npos);
  EXPECT_NE(rows.find(",game over\n"), std::string::npos);
  // The whole text is compared, so the row order must not depend on which worker or shard finished
  // first.
  EXPECT_EQ(test::ReadText(fs::path(four) / "results.csv"), rows);
  EXPECT_EQ(test::ReadText(fs::path(merged) / "results.csv"), rows);
  const std::string waves = test::ReadText(fs::path(one) / "waves.csv");
  EXPECT_TRUE(waves.starts_with("strategy,seed,wave,sent,killed,health_sent,health_killed,heroes_lost\nplain,1,1,"))
      << waves;
  EXPECT_EQ(test::ReadText(fs::path(four) / "waves.csv"), waves);
  EXPECT_EQ(test::ReadText(fs::path(merged) / "waves.csv"), waves);

  // The merged folder must hold the same plots and summary as a direct run, so merging has to draw
  // them as well.
  for (const std::string& folder : {one, merged}) {
    for (const char* plot : {"waves_survived.png", "survival.png", "strength.png"})
      EXPECT_TRUE(IsPng(fs::path(folder) / plot)) << folder << "/" << plot;
    EXPECT_NE(test::ReadText(fs::path(folder) / "summary.txt").find("survived waves 1-5:"), std::string::npos);
    EXPECT_TRUE(fs::exists(fs::path(folder) / "plots.gp"));
  }
  // What the table sends, for the plots: wave 1 is a first group of one, then five of 3 or 4.
  EXPECT_NE(test::ReadText(fs::path(one) / "levels_strength.csv").find("\n1,6,18.500,"), std::string::npos);
}

TEST(Simulate, TheBotsBattlesLeaveThePlayersSaveAlone) {
  ShortBattles battles;
  const fs::path save = battles.dir / "save";
  // is_empty throws on a path that does not exist, so the folder is made beforehand.
  fs::create_directory(save);
  int code = 0;
  // The environment variable has to stand in front of the binary, hence a full command line here.
  // In the last path `/` binds tighter than `+`, so the folder is joined before the quotes are
  // added.
  const std::string out = test::RunCommand("LAWNHEROES_DATA_DIR=\"" + save.string() + "\" \"" + LH_BINARY +
                                               "\" simulate --strategy plain --seeds 1 --jobs 1 --data \"" +
                                               battles.data + "\" --out \"" + battles.dir / "out" + "\"",
                                           code);
  ASSERT_EQ(code, 0) << out;
  EXPECT_TRUE(fs::is_empty(save)) << "the simulator wrote into the save folder";
  EXPECT_EQ(out.find("Key-value store"), std::string::npos) << out;
}

TEST(Simulate, TheGnuParallelExampleAndTheSlurmScriptPlayTheirShardsHere) {
  int code = 0;
  // Another tool is also called parallel, so the version text is checked. The exit code is that of
  // grep, the last command in the pipe.
  test::RunCommand("parallel --version | grep -q 'GNU parallel'", code);
  ASSERT_EQ(code, 0) << "GNU parallel is not installed (make deps installs it)";
  ShortBattles battles;
  const std::string alone = battles.dir / "alone";
  std::string out = battles.Simulate("--jobs 3 --quiet --out \"" + alone + "\"", code);
  ASSERT_EQ(code, 0) << out;

  // Both scripts take their settings from the environment. The trailing space lets further
  // assignments follow.
  const std::string settings = std::string("LAWNHEROES=\"") + LH_BINARY + "\" STRATEGY=" + kStrategies +
                               " SEEDS=" + std::to_string(kSeeds) + " DATA=\"" + battles.data + "\" ";
  const std::string tools = std::string(LH_SOURCE_DIR) + "/tools/simulate/";
  // For GNU parallel the host `:` is the local machine, reached without ssh.
  out = test::RunCommand(
      settings + "SHARDS=3 HOSTS=: OUT=\"" + battles.dir / "spread" + "\" \"" + tools + "parallel.sh\"", code);
  ASSERT_EQ(code, 0) << out;
  EXPECT_NE(out.find("merged 12 battles from 3 folders"), std::string::npos) << out;
  EXPECT_EQ(test::ReadText(fs::path(battles.dir / "spread") / "results.csv"),
            test::ReadText(fs::path(alone) / "results.csv"));
  EXPECT_TRUE(IsPng(fs::path(battles.dir / "spread") / "survival.png"));

  // Array task 2 of 3 plays the second shard, as Slurm would start it.
  out = test::RunCommand(settings + "SLURM_ARRAY_TASK_ID=2 SLURM_ARRAY_TASK_COUNT=3 SLURM_CPUS_PER_TASK=2 OUT=\"" +
                             battles.dir / "cluster" + "\" bash \"" + tools + "slurm.sh\"",
                         code);
  ASSERT_EQ(code, 0) << out;
  // The script puts each task's shard beside OUT, in a folder with "-shards" added to its name.
  const std::string task = test::ReadText(fs::path(battles.dir / "cluster-shards/shard-2") / "results.csv");
  EXPECT_EQ(Lines(fs::path(battles.dir / "cluster-shards/shard-2") / "results.csv"), 5);
  // Shards take every third seed: shard 2 of 3 plays seeds 2 and 5 for both strategies, which
  // gives four rows and a header.
  EXPECT_NE(task.find("\nplain,2,"), std::string::npos) << task;
  EXPECT_NE(task.find("\nstrong,5,"), std::string::npos) << task;
  EXPECT_EQ(task.find("\nplain,1,"), std::string::npos) << task;
}

TEST(Simulate, CtrlCKeepsTheRowsPlayedSoFar) {
  ShortBattles battles;
  const std::string out = battles.dir / "stopped";
  // Started by fork and exec so that the test has the simulator's own process id to signal while
  // it runs.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    // execl returns only on failure; _exit then ends the child without running the test program's
    // exit handlers.
    execl(LH_BINARY, LH_BINARY, "simulate", "--strategy", "plain", "--seeds", "100000", "--jobs", "2", "--data",
          battles.data.c_str(), "--out", out.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Wait for a few rows on disk, then interrupt as a terminal's Ctrl-C would.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Four lines are the header and three rows. The deadline keeps a stuck simulator from hanging
  // the loop.
  while (std::chrono::steady_clock::now() < until &&
         (!fs::exists(fs::path(out) / "results.csv") || Lines(fs::path(out) / "results.csv") < 4))
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  kill(pid, SIGINT);
  int status = 0;
  waitpid(pid, &status, 0);
  // A process killed by the signal would fail here: the simulator has to catch SIGINT and exit by
  // itself.
  ASSERT_TRUE(WIFEXITED(status));
  // 128 plus SIGINT's number 2, the shell's convention.
  EXPECT_EQ(WEXITSTATUS(status), 130);
  const int rows = Lines(fs::path(out) / "results.csv") - 1;
  // More battles may finish between the last poll and the exit, so the count is a range; the
  // summary must then name exactly the rows on disk.
  EXPECT_GE(rows, 3);
  EXPECT_LT(rows, 100000);
  const std::string summary = test::ReadText(fs::path(out) / "summary.txt");
  EXPECT_NE(summary.find("INTERRUPTED"), std::string::npos) << summary;
  EXPECT_NE(summary.find("plain: " + std::to_string(rows) + " battles"), std::string::npos) << summary;
  EXPECT_TRUE(IsPng(fs::path(out) / "waves_survived.png"));
}

TEST(Simulate, BadOptionsAreRefusedClearly) {
  struct Case {
    const char* args;
    const char* message;
  };
  test::TempFolder dir("lh-simulate-bad");
  // Never created by the test. The refused runs must not create it either, because the checks
  // after the loop need it to be absent.
  const std::string missing = dir / "none";
  const Case cases[] = {
      {"simulate --shard 4/3", "--shard 4/3: expected I/N with 1 <= I <= N"},
      {"simulate --shard x", "--shard x: expected I/N"},
      {"simulate --strategy clever", "clever"},
      {"simulate --seeds 0", "--seeds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    int code = 0;
    const std::string out = test::RunProgram(std::string(c.args) + " --out \"" + missing + "\"", code);
    EXPECT_NE(code, 0);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
  int code = 0;
  std::string out = test::RunProgram("simulate --data \"" + missing + "\" --out \"" + dir / "out" + "\"", code);
  // Exact codes are pinned from here on: 2 for a bad table folder, 1 for a merge that fails.
  EXPECT_EQ(code, 2);
  EXPECT_NE(out.find("not a folder"), std::string::npos) << out;
  out = test::RunProgram("simulate --merge \"" + missing + "\" --out \"" + dir / "out" + "\"", code);
  EXPECT_EQ(code, 1);
  EXPECT_NE(out.find("Cannot merge: "), std::string::npos) << out;
  EXPECT_NE(out.find("run.txt: cannot be read"), std::string::npos) << out;
}

}  // namespace
