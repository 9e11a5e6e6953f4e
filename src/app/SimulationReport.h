#pragma once
// The simulator's report for level designers: a summary per strategy (summary.txt, also printed)
// and three plots drawn by gnuplot from data files written beside them:
//   waves_survived.png  how many battles ended after how many waves, per strategy
//   survival.png        the share of battles that survived each wave, per strategy
//   strength.png        what each wave sends by the level table (enemies, their health) beside
//                       what the strategies killed of it
// The data files (*.dat) and the gnuplot script (plots.gp) stay in the folder, so a designer can
// change a plot and run `gnuplot plots.gp` there again.

#include <string>
#include <vector>

#include "app/SimulationResults.h"

namespace app {

/// One wave as the level table describes it (the tables loaded now): groups, the enemies and
/// the health they bring on average.
struct WaveStrength {
  int wave = 0;
  int groups = 0;
  double enemies = 0, health = 0;
};
/// Waves 1 to `waves` (the last row repeats beyond the table).
std::vector<WaveStrength> LevelTableStrength(int waves);

/// Writes summary.txt, the data files and plots.gp into `folder`, runs gnuplot there, and returns
/// the summary text. `speed` is a line about the run's speed (empty for a merge). False in `ok`
/// when a file could not be written or gnuplot failed (`error` says which).
std::string WriteReport(const std::string& folder, const SimulationRun& run, const std::vector<SimulationRow>& rows,
                        const std::vector<WaveStrength>& strength, const std::string& speed, bool& ok,
                        std::string& error);

/// Writes and reads the level table's strength (levels_strength.csv) so that a merge plots what
/// the shards played.
bool WriteStrength(const std::string& folder, const std::vector<WaveStrength>& strength, std::string& error);
std::vector<WaveStrength> ReadStrength(const std::string& folder);

}  // namespace app
