#pragma once
// `lawnheroes simulate`: the balance simulator for level designers. Plays N headless battles per
// strategy with the autoplay bot, at full speed on J worker processes (each battle on one core,
// the battles of a worker in one process), to the game over; writes one CSV row per battle, a
// summary and plots (gnuplot) into a folder; shows a progress bar with the time left; Ctrl-C keeps
// the rows played so far and reports on them.
//
//   lawnheroes simulate --strategy plain --seeds 200 --out sim
//   lawnheroes simulate --strategy plain,strong --seeds 400 --data my-tables --jobs 8 --out sim
//   lawnheroes simulate --seeds 1000 --shard 3/10 --out shard-3      (one of ten machines)
//   lawnheroes simulate --merge shard-* --out sim                    (the ten into one report)
//
// Seeds 1..N; shard I/N takes the seeds s with (s - 1) mod N = I - 1. Battle s of a strategy is
// the same battle on every machine and with any number of jobs.

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace app {

struct SimulateOptions {
  std::vector<std::string> strategies;  ///< empty: plain and strong
  int seeds = 100;
  std::string data;  ///< folder of the data tables; empty: the shipped ones
  int jobs = 0;      ///< 0: one per processor
  std::string shard = "1/1";
  std::string out = "simulation";
  std::vector<std::string> merge;  ///< result folders to join instead of playing
  double limitMinutes = 240;       ///< game minutes after which a battle that still goes is stopped
  bool quiet = false;              ///< no progress bar
};

/// Adds the `simulate` subcommand to `cli`, storing into `options`.
CLI::App* AddSimulateCommand(CLI::App& cli, SimulateOptions& options);

/// Runs it; the program's exit code (0 done, 1 a failure, 2 bad options, 130 interrupted).
int RunSimulate(const SimulateOptions& options, const char* argv0);

}  // namespace app
