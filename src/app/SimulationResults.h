#pragma once
// The balance simulator's results: one row per battle (results.csv), the enemies of each wave of
// each battle (waves.csv) and what the run was (run.txt: the data digest, the strategies, the
// seeds, the shard), read and written in a folder. Merging shards reads several such folders.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/autoplay/BattleObserver.h"

namespace app {

/// One battle of the simulation.
struct SimulationRow {
  std::string strategy;
  std::uint64_t seed = 0;
  lh::BattleStats stats;
  bool stoppedAtLimit = false;
};

/// What a run (or one shard of it) was.
struct SimulationRun {
  std::uint64_t dataDigest = 0;
  std::string dataFolder;
  std::vector<std::string> strategies;
  int seeds = 0;
  int shard = 1, shards = 1;
  /// Battles asked for and battles finished (fewer after Ctrl-C).
  int battles = 0, finished = 0;
};

/// File names in a results folder.
inline constexpr const char* kResultsFile = "results.csv";
inline constexpr const char* kWavesFile = "waves.csv";
inline constexpr const char* kRunFile = "run.txt";

/// The header line of results.csv (no line feed).
std::string ResultsHeader();
/// A row of results.csv (no line feed).
std::string ResultsLine(const SimulationRow& row);
/// The rows of waves.csv for one battle, each ending in a line feed.
std::string WaveLines(const SimulationRow& row);
std::string WavesHeader();

/// Rows in the simulator's order: by strategy as listed in `strategies` (others after, by name),
/// then by seed.
void SortRows(std::vector<SimulationRow>& rows, const std::vector<std::string>& strategies);

/// Writes results.csv, waves.csv and run.txt into `folder` (made if missing), each through a
/// temporary file renamed into place; false with `error`.
bool WriteResults(const std::string& folder, const SimulationRun& run, const std::vector<SimulationRow>& rows,
                  std::string& error);

/// Reads a folder written by WriteResults; false with `error` naming the file and line.
bool ReadResults(const std::string& folder, SimulationRun& run, std::vector<SimulationRow>& rows, std::string& error);

/// One battle as a single line for the workers' pipe, and back.
std::string EncodeRow(const SimulationRow& row);
std::optional<SimulationRow> DecodeRow(const std::string& line);

}  // namespace app
