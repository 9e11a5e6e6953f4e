/*
 * Plays battles in forked worker processes, or joins results folders written earlier, and ends
 * either way with a report. RunSimulate deals battle numbers to the workers over pipes, one at a
 * time, and WorkerMain answers each with a pools line and a result line. The parent's poll loop
 * turns those lines into rows, appends them to the results files and deals the next number. The
 * game set-up and the battle list have to be complete before the forks: the workers inherit both,
 * and only indexes into the list travel over the pipes.
 */
#include "app/SimulateCommand.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <CLI/CLI.hpp>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "app/SimulationReport.h"
#include "app/SimulationResults.h"
#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/storage/player_prefs.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/BattleRun.h"
#include "game/data/GameData.h"
#include "game/prefabs/Prefabs.h"
#include "game/scenes/Scenes.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

/// Waves whose table strength the run keeps for the plots (beyond the table the last row repeats).
constexpr int kStrengthWaves = 40;

// Written by the signal handler and read by the dealing and polling code between steps, so a
// result already being handled is finished before the run stops.
volatile std::sig_atomic_t g_interrupted = 0;
// Only counts, since a signal handler may not use stdio or allocate; RunSimulate does the actual
// stopping.
void OnInterrupt(int) { g_interrupted = g_interrupted + 1; }

// One entry of the list that the parent and the workers share by index. The forked copies hold the
// same entries in the same order, so a number is enough to name a battle.
struct Battle {
  std::string strategy;
  std::uint64_t seed;
};

// The parent's side of one child process. Each descriptor is set to -1 when it is closed during
// the run, and the final clean-up skips those.
struct Worker {
  pid_t pid = -1;
  int toChild = -1, fromChild = -1;
  std::string buffer;
  int battle = -1;  ///< the battle it plays now (-1: none)
};

/// The most copies each pool held over the battles, and the most objects alive in one.
struct PoolPeaks {
  struct Peak {
    int initial = 0, peak = 0;
  };
  // Keyed by pool name, so the battles of different workers meet in one entry and the report lists
  // the pools in name order.
  std::map<std::string, Peak> pools;
  std::size_t objects = 0;

  /// A worker's line of one battle: "pools", the most objects, then NAME=INITIAL/PEAK per pool.
  static std::string Line(const lh::BattleOutcome& b) {
    // With 120 objects and a pool Shots that grew from 10 to 25, the line is: pools, tab, 120,
    // tab, Shots=10/25. The parent tells it from a result line by the leading word and tab.
    std::string line = "pools\t" + std::to_string(b.peakObjects);
    for (const auto& p : b.pools)
      line += "\t" + p.name + "=" + std::to_string(p.initial) + "/" + std::to_string(p.peak);
    return line + "\n";
  }
  // Reads back what Line wrote and keeps the larger of each number, so the order in which battles
  // arrive does not matter.
  void Add(const std::string& line) {
    std::size_t at = line.find('\t') + 1;
    objects = std::max(objects, static_cast<std::size_t>(std::strtoull(line.c_str() + at, nullptr, 10)));
    // Here `at` stands on the tab before an item or earlier; ++at steps past the tab, so the next
    // search finds the one that ends the item.
    while ((at = line.find('\t', at)) != std::string::npos) {
      const std::size_t next = line.find('\t', ++at);
      const std::string item = line.substr(at, next == std::string::npos ? std::string::npos : next - at);
      // Split at the last equals sign, so a pool name may hold one itself.
      const std::size_t eq = item.rfind('=');
      int initial = 0, peak = 0;
      if (eq == std::string::npos || std::sscanf(item.c_str() + eq + 1, "%d/%d", &initial, &peak) != 2) continue;
      Peak& p = pools[item.substr(0, eq)];
      p.initial = std::max(p.initial, initial);
      p.peak = std::max(p.peak, peak);
    }
  }
  // Empty when no pool was reported, so that the caller's printf adds nothing.
  std::string Describe(std::size_t battles) const {
    if (pools.empty()) return "";
    std::string out = "pools at their largest over " + std::to_string(battles) +
                      " battles (copies at the start -> the most held in one battle):\n";
    for (const auto& [name, p] : pools)
      out += "  " + name + "  " + std::to_string(p.initial) + " -> " + std::to_string(p.peak) + "\n";
    return out + "objects alive at most in one battle: " + std::to_string(objects) + "\n";
  }
};

// The trailing %c must find nothing, so 3/10 converts exactly two values while 3/10x converts
// three and is refused. 0/10 and 11/10 fail the range tests. The outputs may be changed even on
// failure.
bool ParseShard(const std::string& s, int& shard, int& shards) {
  char extra = 0;
  return std::sscanf(s.c_str(), "%d/%d%c", &shard, &shards, &extra) == 2 && shards >= 1 && shard >= 1 &&
         shard <= shards && shards <= 100000;
}

// A pipe may take only part of the text, so the loop goes on after the bytes that were taken, and
// repeats a call that a signal broke off. False means the text did not go out whole.
bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

/// A worker process: reads battle numbers from `in`, plays them, writes one line per battle
/// (the encoded row, a tab, the seconds it took) to `out`.
[[noreturn]] void WorkerMain(int in, int out, const std::vector<Battle>& battles, double limitSeconds) {
  std::signal(SIGINT, SIG_IGN);  // the parent decides what an interrupt stops
  // The ignored SIGPIPE is inherited from the parent; with the default back, a write to a parent
  // that has gone ends the worker.
  std::signal(SIGPIPE, SIG_DFL);
  std::FILE* commands = fdopen(in, "r");
  char line[64];
  // fgets returns null once the parent has closed the writing end, which is how a worker learns
  // that there is no more work.
  while (commands && std::fgets(line, sizeof line, commands)) {
    const int i = std::atoi(line);
    // A number outside the list ends the worker instead of reading past the vector.
    if (i < 0 || i >= static_cast<int>(battles.size())) break;
    lh::BattleSetup setup;
    setup.scene = lh::kFirstBattleSceneIndex;
    setup.seed = battles[static_cast<std::size_t>(i)].seed;
    setup.strategy = battles[static_cast<std::size_t>(i)].strategy;
    setup.maxGameSeconds = limitSeconds;
    // The clock covers RunBattle alone, not the encoding or the write to the pipe.
    const auto start = Clock::now();
    lh::BattleOutcome outcome = lh::RunBattle(setup);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    SimulationRow row{setup.strategy, setup.seed, outcome.stats, outcome.stoppedAtLimit};
    char tail[64];
    std::snprintf(tail, sizeof tail, "\t%.6f\n", wall);
    // The pools line goes ahead of the result line, because the parent takes the result line as
    // the end of the battle.
    if (!WriteAll(out, PoolPeaks::Line(outcome) + std::to_string(i) + "\t" + EncodeRow(row) + tail)) _exit(1);
  }
#if defined(__SANITIZE_ADDRESS__)
  __lsan_do_leak_check();  // _exit skips the leak check of a sanitizer build: the battles' leaks are checked here
#endif
  // _exit skips the exit handlers and static destructors that were copied from the parent with the
  // fork.
  _exit(0);
}

// Rounds to whole seconds and shows negatives as zero: 75.4 gives 1:15, and 3725 gives 1:02:05.
std::string Clockface(double seconds) {
  const long s = std::lround(std::max(0.0, seconds));
  char buf[32];
  if (s >= 3600)
    std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(buf, sizeof buf, "%ld:%02ld", s / 60, s % 60);
  return buf;
}

// Writes to stderr, which keeps stdout for the results. On a terminal one line is redrawn in
// place; elsewhere, as in a log file, a few separate lines are printed.
class Progress {
 public:
  Progress(int total, bool show) : total_(total), tty_(show && isatty(STDERR_FILENO)), show_(show) {}
  void Update(int done, bool force = false) {
    if (!show_ || total_ <= 0) return;
    const auto now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    if (tty_) {
      // At most ten redraws a second, unless forced; the last call is forced so that the final
      // count shows.
      if (!force && std::chrono::duration<double>(now - last_).count() < 0.1) return;
      last_ = now;
      constexpr int kWidth = 32;
      // 50 of 200 battles fill 50 * 32 / 200 = 8 places. The division rounds down, so the bar is
      // full only when every battle is done.
      const int filled = done * kWidth / total_;
      std::string bar(static_cast<std::size_t>(filled), '#');
      bar.append(static_cast<std::size_t>(kWidth - filled), '.');
      // The mean time per finished battle times the battles left: 20 of 100 done in 60 s gives 60
      // / 20 * 80 = 240 s, shown as 4:00. With none done there is no mean to use.
      const std::string left = done > 0 ? Clockface(elapsed / done * (total_ - done)) + " left" : "starting";
      // The carriage return draws over the previous text, and the blanks at the end cover what a
      // slightly longer one left behind.
      std::fprintf(stderr, "\r  simulating [%s] %d/%d battles  %s   ", bar.c_str(), done, total_, left.c_str());
    } else {
      // Without a terminal: a line at every tenth (and at the end), each once.
      const int tenth = done * 10 / total_;
      if (done == lastDone_ || (tenth == lastTenth_ && !force)) return;
      lastTenth_ = tenth;
      lastDone_ = done;
      std::fprintf(stderr, "  simulating: %d/%d battles, %s left\n", done, total_,
                   done > 0 ? Clockface(elapsed / done * (total_ - done)).c_str() : "?");
    }
  }
  void End() {
    if (tty_ && show_) std::fprintf(stderr, "\n");
  }

 private:
  int total_;
  bool tty_, show_;
  int lastTenth_ = -1, lastDone_ = -1;
  // The clock starts when the object is made, so it has to be made just before the work it
  // measures.
  Clock::time_point start_ = Clock::now(), last_{};
};

/// Prepares the game in this process: assets, scenes and templates, the tables, quiet logs.
bool PrepareGame(const SimulateOptions& o, const char* argv0) {
  eng::Resources::SetRoot(eng::Resources::LocateRoot(argv0));
  eng::AudioService::SetHeadless(true);
  // Warnings are the game's to the player (a wave past the table's end warns every time);
  // errors still show.
  eng::Log::SetLevel(eng::LogLevel::Error);
  // The bot's scores and waves are not the player's: the battles keep their saved values in memory.
  eng::PlayerPrefs::UseMemoryOnly();
  lh::RegisterGamePrefabs();
  lh::RegisterGameScenes();
  if (!o.data.empty()) {
    // Checked before the folder is set, so a mistyped path ends the program with exit code 2
    // before any battle starts.
    if (!std::filesystem::is_directory(o.data)) {
      std::fprintf(stderr, "--data %s: not a folder\n", o.data.c_str());
      return false;
    }
    lh::GameData::SetFolder(o.data);
  }
  return true;
}

// The first folder supplies the description of the run; each folder adds its strategies, battles
// and rows. One unreadable folder ends the merge before anything is written to the output.
int Merge(const SimulateOptions& o) {
  SimulationRun run;
  std::vector<SimulationRow> rows;
  std::vector<WaveStrength> strength;
  // A battle is known by its strategy and seed, so overlapping shards do not count it twice.
  std::set<std::pair<std::string, std::uint64_t>> seen;
  bool first = true;
  for (const std::string& dir : o.merge) {
    SimulationRun part;
    std::vector<SimulationRow> partRows;
    std::string error;
    if (!ReadResults(dir, part, partRows, error)) {
      std::fprintf(stderr, "Cannot merge: %s\n", error.c_str());
      return 1;
    }
    if (first) {
      run = part;
      // Cleared because the loop adds the strategies and battles of every part below, the first
      // included. The joined run then counts as the single shard 1/1.
      run.strategies.clear();
      run.battles = 0;
      run.shard = run.shards = 1;
      first = false;
    } else if (part.dataDigest != run.dataDigest) {
      std::fprintf(stderr,
                   "Warning: %s was played with other data tables (digest 0x%016" PRIx64 ", not 0x%016" PRIx64
                   "); its rows are merged all the same\n",
                   dir.c_str(), part.dataDigest, run.dataDigest);
    }
    for (const std::string& s : part.strategies)
      if (std::find(run.strategies.begin(), run.strategies.end(), s) == run.strategies.end())
        run.strategies.push_back(s);
    // Each shard records the full N but only its own battles, so the one takes the maximum and the
    // other the sum: ten shards of 1000 seeds with two strategies give 1000 seeds and 2000
    // battles.
    run.seeds = std::max(run.seeds, part.seeds);
    run.battles += part.battles;
    for (SimulationRow& r : partRows) {
      // insert tells whether the pair was new, so one call both tests and records it.
      if (!seen.insert({r.strategy, r.seed}).second) {
        std::fprintf(stderr, "Warning: %s has battle %s/%" PRIu64 " again; the first one is kept\n", dir.c_str(),
                     r.strategy.c_str(), r.seed);
        continue;
      }
      rows.push_back(std::move(r));
    }
    // Taken from the first folder that yields a table; later ones are not read.
    if (strength.empty()) strength = ReadStrength(dir);
  }
  SortRows(rows, run.strategies);
  run.finished = static_cast<int>(rows.size());
  std::string error;
  if (!WriteResults(o.out, run, rows, error) || !WriteStrength(o.out, strength, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  bool ok = true;
  std::string summary = WriteReport(o.out, run, rows, strength, "", ok, error);
  std::printf("merged %zu battles from %zu folders into %s\n\n%s", rows.size(), o.merge.size(), o.out.c_str(),
              summary.c_str());
  if (!ok) std::fprintf(stderr, "%s\n", error.c_str());
  return ok ? 0 : 1;
}

}  // namespace

// CLI11 keeps references to the fields of `o`, so `o` has to outlive the parsing. The names from
// the bot feed both the help text and the check, so a new strategy turns up in both.
CLI::App* AddSimulateCommand(CLI::App& cli, SimulateOptions& o) {
  std::string names;
  std::vector<std::string> known;
  for (const auto& s : lh::AutoplayBot::Strategies()) {
    names += "\n  " + std::string(s.name) + ": " + std::string(s.description);
    known.emplace_back(s.name);
  }
  CLI::App* sim = cli.add_subcommand(
      "simulate", "Balance simulator: many headless battles played by the autoplay bot; CSV rows, a summary and plots");
  sim->add_option("--strategy", o.strategies,
                  "Strategies to play, repeated or comma-separated (default: plain,strong):" + names)
      ->delimiter(',')
      ->check(CLI::IsMember(known));
  sim->add_option("--seeds", o.seeds, "Battles per strategy, seeds 1..N (default 100)")->check(CLI::Range(1, 10000000));
  sim->add_option("--data", o.data, "Folder of the five data tables to try (default: the shipped ones)");
  sim->add_option("--jobs", o.jobs, "Worker processes (default: one per processor)")->check(CLI::Range(1, 1024));
  // Stored as plain text here; ParseShard judges it when the command runs.
  sim->add_option("--shard", o.shard, "Play only shard I of N of the seeds (I/N), for many machines; join with --merge")
      ->type_name("I/N");
  sim->add_option("--out", o.out, "Folder of the results, the summary and the plots (default: simulation)");
  sim->add_option("--merge", o.merge, "Join the results folders of shards into one report in --out, playing nothing")
      ->type_name("DIR...");
  sim->add_option("--limit-minutes", o.limitMinutes,
                  "Game minutes after which a battle that still goes on is stopped (default 240)")
      ->check(CLI::Range(1.0, 100000.0));
  sim->add_flag("--quiet", o.quiet, "No progress bar");
  return sim;
}

// Returns 130 after an interrupt even if the report failed, and 1 when a battle was lost even if
// the report succeeded.
int RunSimulate(const SimulateOptions& o, const char* argv0) {
  int shard = 1, shards = 1;
  if (!ParseShard(o.shard, shard, shards)) {
    std::fprintf(stderr, "--shard %s: expected I/N with 1 <= I <= N, e.g. 3/10\n", o.shard.c_str());
    return 2;
  }
  if (!PrepareGame(o, argv0)) return 2;
  if (!o.merge.empty()) return Merge(o);

  std::vector<std::string> strategies = o.strategies;
  if (strategies.empty()) strategies = {"plain", "strong"};
  // Repeated names are dropped, since a strategy given twice would play the same seeds twice. The
  // first place of each is kept, as this order is also that of the report.
  std::vector<std::string> unique;
  for (const std::string& s : strategies)
    if (std::find(unique.begin(), unique.end(), s) == unique.end()) unique.push_back(s);
  strategies = unique;

  std::vector<Battle> battles;
  // Shard 3 of 10 takes seeds 3, 13, 23 and so on; with fewer seeds than the shard's number the
  // list stays empty. All strategies of a seed come before the next seed, so the rows kept after
  // an interrupt cover them about evenly.
  for (int seed = shard; seed <= o.seeds; seed += shards)
    for (const std::string& s : strategies) battles.push_back({s, static_cast<std::uint64_t>(seed)});

  SimulationRun run;
  run.dataDigest = lh::GameData::Digest();
  run.dataFolder = o.data;
  run.strategies = strategies;
  run.seeds = o.seeds;
  run.shard = shard;
  run.shards = shards;
  run.battles = static_cast<int>(battles.size());
  const std::vector<WaveStrength> strength = LevelTableStrength(kStrengthWaves);

  std::string error;
  // Written once before any battle, so a folder that cannot be written fails at once and not after
  // hours of play.
  if (!WriteResults(o.out, run, {}, error) || !WriteStrength(o.out, strength, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // Rows go to the files as they come, so that nothing played is lost to a kill; at the end the
  // files are written again in seed order.
  const std::filesystem::path dir(o.out);
  // If an open fails, the null pointer is tested before each write: the run goes on, and the rows
  // still reach the files in the final write.
  std::FILE* live = std::fopen((dir / kResultsFile).string().c_str(), "a");
  std::FILE* liveWaves = std::fopen((dir / kWavesFile).string().c_str(), "a");

  int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
  // No more workers than battles, but one even for an empty list: 8 processors and 3 battles give
  // 3 workers.
  jobs = std::max(1, std::min(jobs, static_cast<int>(battles.size())));

  // The flags stay zero, without SA_RESTART, so a signal breaks poll off with EINTR and the loop
  // sees the counter at once.
  struct sigaction sa {};
  sa.sa_handler = OnInterrupt;
  sigemptyset(&sa.sa_mask);
  struct sigaction oldInt {
  }, oldTerm{};
  sigaction(SIGINT, &sa, &oldInt);
  sigaction(SIGTERM, &sa, &oldTerm);
  // Writing to a worker that has died then fails with an error instead of ending the parent.
  std::signal(SIGPIPE, SIG_IGN);

  std::printf("simulating %zu battles (%zu strategies x %d seeds%s) on %d workers into %s\n", battles.size(),
              strategies.size(), o.seeds,
              shards > 1 ? (", shard " + std::to_string(shard) + "/" + std::to_string(shards)).c_str() : "", jobs,
              o.out.c_str());
  std::fflush(stdout);

  std::vector<Worker> workers(static_cast<std::size_t>(jobs));
  std::size_t next = 0;
  // Deals the next battle, or closes the command pipe when the list is used up or an interrupt
  // came. The reading side stays open, so the parent still sees the worker end.
  auto assign = [&](Worker& w) {
    if (next < battles.size() && !g_interrupted) {
      w.battle = static_cast<int>(next++);
      if (WriteAll(w.toChild, std::to_string(w.battle) + "\n")) return;
      w.battle = -1;
    }
    if (w.toChild >= 0) close(w.toChild);  // no more work: the worker ends
    w.toChild = -1;
  };
  for (Worker& w : workers) {
    // `down` carries battle numbers to the worker and `up` its lines back; index 0 is the reading
    // end of a pipe, index 1 the writing end.
    int down[2], up[2];
    if (pipe(down) != 0 || pipe(up) != 0) {
      std::fprintf(stderr, "Cannot start a worker: %s\n", std::strerror(errno));
      return 1;
    }
    // Text still in a stdio buffer would be copied by the fork and could come out twice.
    std::fflush(nullptr);
    w.pid = fork();
    if (w.pid == 0) {
      close(down[1]);
      close(up[0]);
      for (Worker& other : workers)  // the other workers' pipes are not this one's
        if (&other != &w) {
          // A copy of another worker's writing end kept here would hold that pipe open, and the
          // other worker would wait for commands after the parent had closed its end.
          if (other.toChild >= 0) close(other.toChild);
          if (other.fromChild >= 0) close(other.fromChild);
        }
      WorkerMain(down[0], up[1], battles, o.limitMinutes * 60);
    }
    // The parent drops the child's ends. If it kept up[1], read would never report that the worker
    // has ended.
    close(down[0]);
    close(up[1]);
    if (w.pid < 0) {
      std::fprintf(stderr, "Cannot start a worker: %s\n", std::strerror(errno));
      return 1;
    }
    w.toChild = down[1];
    w.fromChild = up[0];
  }
  // One battle each to begin with; afterwards a worker gets another as its result comes in, so a
  // long battle holds up only its own worker.
  for (Worker& w : workers) assign(w);

  std::vector<SimulationRow> rows;
  PoolPeaks poolPeaks;
  double gameSeconds = 0, battleSeconds = 0;
  int lost = 0;
  Progress progress(static_cast<int>(battles.size()), !o.quiet);
  progress.Update(0, true);
  const auto start = Clock::now();
  std::vector<pollfd> fds;
  while (!g_interrupted) {
    // Rebuilt each round because ended workers drop out; an empty list means that all have ended.
    fds.clear();
    for (Worker& w : workers)
      if (w.fromChild >= 0) fds.push_back({w.fromChild, POLLIN, 0});
    if (fds.empty()) break;
    // The timeout of 250 ms keeps the progress display moving while no worker writes.
    if (poll(fds.data(), fds.size(), 250) < 0 && errno != EINTR) break;
    for (Worker& w : workers) {
      if (w.fromChild < 0) continue;
      // Searched by descriptor, as `fds` leaves out ended workers and its indexes differ from
      // those of `workers`.
      const auto it = std::find_if(fds.begin(), fds.end(), [&](const pollfd& p) { return p.fd == w.fromChild; });
      // A hang-up counts as readable too, so that the read below returns 0 and the end of the
      // worker is noticed.
      if (it == fds.end() || !(it->revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buf[16384];
      const ssize_t n = read(w.fromChild, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {  // the worker ended
        close(w.fromChild);
        w.fromChild = -1;
        // A battle still assigned means that the process ended in the middle of it. It counts as
        // lost and is not dealt again.
        if (w.battle >= 0) {
          const Battle& b = battles[static_cast<std::size_t>(w.battle)];
          std::fprintf(stderr,
                       "\nA worker stopped during battle %s/%" PRIu64
                       " (replay it with: lawnheroes --headless "
                       "--scene 1 --seed %" PRIu64 " --autoplay %s)\n",
                       b.strategy.c_str(), b.seed, b.seed, b.strategy.c_str());
          ++lost;
          w.battle = -1;
        }
        continue;
      }
      w.buffer.append(buf, static_cast<std::size_t>(n));
      // One read can bring several lines or part of one. Whole lines are taken from the front, and
      // the rest waits in the buffer for the next read.
      for (std::size_t nl; (nl = w.buffer.find('\n')) != std::string::npos;) {
        std::string line = w.buffer.substr(0, nl);
        w.buffer.erase(0, nl + 1);
        if (line.rfind("pools\t", 0) == 0) {
          poolPeaks.Add(line);
          continue;
        }
        // battle number, tab, the encoded row (one tab inside), tab, wall seconds
        const auto firstTab = line.find('\t'), lastTab = line.rfind('\t');
        // Cutting between the first and the last tab leaves the row's inner tab in place. A line
        // with one tab or none has both positions equal and counts as unreadable.
        auto row = firstTab != lastTab ? DecodeRow(line.substr(firstTab + 1, lastTab - firstTab - 1)) : std::nullopt;
        if (!row) {
          std::fprintf(stderr, "\nA worker sent a line that is not a result: %s\n", line.c_str());
          ++lost;
        } else {
          gameSeconds += row->stats.gameSeconds;
          battleSeconds += std::atof(line.c_str() + lastTab + 1);
          if (live) std::fprintf(live, "%s\n", ResultsLine(*row).c_str()), std::fflush(live);
          if (liveWaves) std::fputs(WaveLines(*row).c_str(), liveWaves), std::fflush(liveWaves);
          rows.push_back(std::move(*row));
        }
        // Cleared before the next deal, so that a worker ending for lack of work is not taken for
        // one that stopped during a battle.
        w.battle = -1;
        assign(w);
      }
    }
    progress.Update(static_cast<int>(rows.size()));
  }
  progress.Update(static_cast<int>(rows.size()), true);
  progress.End();
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();

  const bool interrupted = g_interrupted != 0;
  if (interrupted) std::fprintf(stderr, "Interrupted: keeping the %zu battles played so far\n", rows.size());
  for (Worker& w : workers) {
    if (interrupted && w.pid > 0) kill(w.pid, SIGTERM);
    // The pipes are closed before the wait below; a worker still waiting for commands would
    // otherwise not end, and waitpid would not return.
    if (w.toChild >= 0) close(w.toChild);
    if (w.fromChild >= 0) close(w.fromChild);
  }
  for (Worker& w : workers)
    if (w.pid > 0)
      while (waitpid(w.pid, nullptr, 0) < 0 && errno == EINTR) {
      }
  if (live) std::fclose(live);
  if (liveWaves) std::fclose(liveWaves);
  // From here on an interrupt acts as it did before the run, so it can also stop the report.
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGTERM, &oldTerm, nullptr);

  // Rows arrive in the order the battles ended, which changes with the number of workers and their
  // speed.
  SortRows(rows, strategies);
  run.finished = static_cast<int>(rows.size());
  if (!WriteResults(o.out, run, rows, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  char speed[256];
  // battleSeconds adds up the times the workers measured, so the factor is per core: 36000 game
  // seconds in 90 s of battle time is 400x, however many workers shared them.
  std::snprintf(
      speed, sizeof speed,
      "speed: %zu battles, %.1f game hours in %.1f s on %d workers; one battle runs at %.0fx real time on one "
      "core (start-up included)",
      rows.size(), gameSeconds / 3600, wall, jobs, battleSeconds > 0 ? gameSeconds / battleSeconds : 0.0);
  bool ok = true;
  std::string summary = WriteReport(o.out, run, rows, strength, speed, ok, error);
  std::printf("\n%s\n%sresults, summary and plots in %s\n", summary.c_str(), poolPeaks.Describe(rows.size()).c_str(),
              o.out.c_str());
  if (!ok) std::fprintf(stderr, "%s\n", error.c_str());
  if (interrupted) return 130;
  return ok && lost == 0 ? 0 : 1;
}

}  // namespace app
