/*
 * Turns battle rows and the level table into a text summary, data files for three plots, a gnuplot
 * script and the images. LevelTableStrength works out from the game's tables what each wave sends;
 * WriteStrength and ReadStrength carry that through a CSV file, so that a merge can use it again.
 * WriteReport builds each text as a string, writes them in turn and runs gnuplot last, since the
 * script reads the data files by their bare names. One list of strategies sets the column order in
 * the data, and the script counts its columns by the same list.
 */
#include "app/SimulationReport.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>

#include "game/data/GameData.h"
#include "game/prefabs/EnemyPrefabs.h"

namespace app {
namespace {

constexpr const char* kSummaryFile = "summary.txt";
constexpr const char* kStrengthFile = "levels_strength.csv";
// A bare name, because gnuplot is started inside the results folder.
constexpr const char* kScriptFile = "plots.gp";
constexpr const char* kPlotLog = "plots.log";
/// Waves whose survival the summary names (the plain bot's targets are waves 5 and 15).
constexpr int kNamedWaves[] = {5, 10, 15};
constexpr int kShownWaves = 15;

// `fmt` must hold exactly one conversion for a double. Whole numbers passed in are converted at
// the call, and a text over 63 characters is cut.
std::string Format(const char* fmt, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

/// Appends " " and `word` (without a temporary string in between).
void AddWord(std::string& out, const std::string& word) {
  out += ' ';
  out += word;
}

// Replaces the whole file. The flush comes before the test, so that a full disk is reported here
// and not passed over when the stream closes.
bool Write(const std::filesystem::path& path, const std::string& text, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.flush();
  if (!out) {
    error = path.string() + ": cannot be written (" + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

/// The strategies in the order of the run, then any others the rows hold.
std::vector<std::string> StrategiesOf(const SimulationRun& run, const std::vector<SimulationRow>& rows) {
  std::vector<std::string> out = run.strategies;
  // A row of a strategy that the run does not name still gets a place, so no battle drops out of
  // the report.
  for (const SimulationRow& r : rows)
    if (std::find(out.begin(), out.end(), r.strategy) == out.end()) out.push_back(r.strategy);
  return out;
}

// The pointers lead into `rows`, which must outlive them and not grow in the meantime.
std::vector<const SimulationRow*> RowsOf(const std::vector<SimulationRow>& rows, const std::string& strategy) {
  std::vector<const SimulationRow*> out;
  for (const SimulationRow& r : rows)
    if (r.strategy == strategy) out.push_back(&r);
  return out;
}

// The percentage of battles that survived at least `wave` waves: three of four give 75. No rows
// give 0 instead of a division by zero.
double Share(const std::vector<const SimulationRow*>& rows, int wave) {
  if (rows.empty()) return 0;
  const auto n =
      std::count_if(rows.begin(), rows.end(), [&](const SimulationRow* r) { return r->stats.wavesSurvived >= wave; });
  return 100.0 * static_cast<double>(n) / static_cast<double>(rows.size());
}

// `value` picks the number out of a row; no rows give 0.
template <class F>
double Mean(const std::vector<const SimulationRow*>& rows, F value) {
  if (rows.empty()) return 0;
  double sum = 0;
  for (const SimulationRow* r : rows) sum += value(*r);
  return sum / static_cast<double>(rows.size());
}

std::string Summary(const SimulationRun& run, const std::vector<SimulationRow>& rows, const std::string& speed) {
  std::ostringstream s;
  char digest[24];
  std::snprintf(digest, sizeof digest, "0x%016" PRIx64, run.dataDigest);
  s << "Lawn Heroes balance simulation\n";
  s << "data: " << (run.dataFolder.empty() ? "the shipped tables" : run.dataFolder) << " (digest " << digest << ")\n";
  s << "battles: " << rows.size() << " of " << run.battles;
  if (run.shards > 1) s << " (shard " << run.shard << "/" << run.shards << ")";
  if (static_cast<int>(rows.size()) < run.battles) s << ", INTERRUPTED: the rest were not played";
  s << "\n";
  for (const std::string& strategy : StrategiesOf(run, rows)) {
    auto mine = RowsOf(rows, strategy);
    s << "\n" << strategy << ": " << mine.size() << " battles";
    const auto limited =
        std::count_if(mine.begin(), mine.end(), [](const SimulationRow* r) { return r->stoppedAtLimit; });
    if (limited) s << ", " << limited << " stopped at the time limit";
    s << "\n";
    // A strategy without rows keeps only its heading, as the median, front and back below need at
    // least one value.
    if (mine.empty()) continue;
    std::vector<int> waves;
    waves.reserve(mine.size());
    for (const SimulationRow* r : mine) waves.push_back(r->stats.wavesSurvived);
    // Sorted so that the middle gives the median and the two ends the fewest and the most.
    std::sort(waves.begin(), waves.end());
    // An even count takes the mean of the two middle values: 3, 5, 6, 9 gives (5 + 6) / 2.0 = 5.5,
    // where an integer 2 would lose the half.
    const double median =
        waves.size() % 2 ? waves[waves.size() / 2] : (waves[waves.size() / 2 - 1] + waves[waves.size() / 2]) / 2.0;
    s << "  waves survived: mean " << Format("%.2f", Mean(mine, [](auto& r) { return r.stats.wavesSurvived; }))
      << ", median " << Format("%.1f", median) << ", fewest " << waves.front() << ", most " << waves.back() << "\n";
    s << "  survived";
    // A battle that survived wave 5 has survived the earlier ones too, so the first figure stands
    // for the range 1-5.
    for (int w : kNamedWaves)
      s << (w == kNamedWaves[0] ? " waves 1-" : ", wave ") << w << ": " << Format("%.1f", Share(mine, w)) << " %";
    s << "\n";
    s << "  per battle: score " << Format("%.0f", Mean(mine, [](auto& r) { return r.stats.score; }))
      << ", sun collected " << Format("%.0f", Mean(mine, [](auto& r) { return r.stats.sunCollected; }))
      << ", heroes placed " << Format("%.1f", Mean(mine, [](auto& r) { return r.stats.heroesPlaced; })) << ", lost "
      << Format("%.1f", Mean(mine, [](auto& r) { return r.stats.heroesLost; })) << ", shovelled "
      << Format("%.1f", Mean(mine, [](auto& r) { return r.stats.heroesRemoved; })) << ", game minutes "
      << Format("%.1f", Mean(mine, [](auto& r) { return r.stats.gameSeconds / 60; })) << "\n";
    s << "  kills per battle:";
    // Listed in the order of the weight slots, while the kills are indexed by the enum's value;
    // the two orders need not agree.
    for (lh::EnemyType kind : lh::kEnemyWeightSlotOrder)
      s << " " << lh::ToString(kind) << " "
        << Format("%.1f", Mean(mine, [kind](auto& r) { return r.stats.kills[static_cast<std::size_t>(kind)]; }));
    s << "\n";
  }
  if (!speed.empty()) s << "\n" << speed << "\n";
  return s.str();
}

// 0 without rows, so the loops over waves still have a valid end.
int MostWaves(const std::vector<SimulationRow>& rows) {
  int most = 0;
  for (const SimulationRow& r : rows) most = std::max(most, r.stats.wavesSurvived);
  return most;
}

// One line for each number of waves from 0 to the most, also where no battle ended, so that gaps
// show in the plot. Strategy i, counted from 0, stands in column i + 2.
std::string HistogramData(const std::vector<std::string>& strategies, const std::vector<SimulationRow>& rows) {
  std::string out = "# waves_survived";
  for (const std::string& s : strategies) AddWord(out, s);
  out += "\n";
  for (int w = 0; w <= MostWaves(rows); ++w) {
    out += std::to_string(w);
    for (const std::string& s : strategies) {
      int n = 0;
      // The condition is worth 0 or 1, so the sum counts the matching rows.
      for (const SimulationRow& r : rows) n += r.strategy == s && r.stats.wavesSurvived == w;
      AddWord(out, std::to_string(n));
    }
    out += "\n";
  }
  return out;
}

std::string SurvivalData(const std::vector<std::string>& strategies, const std::vector<SimulationRow>& rows) {
  std::string out = "# wave, then per strategy the % of its battles that survived the wave:";
  for (const std::string& s : strategies) AddWord(out, s);
  out += "\n";
  // Goes one wave past the best battle, where no battle is left and every curve comes down to 0 %.
  for (int w = 1; w <= MostWaves(rows) + 1; ++w) {
    out += std::to_string(w);
    for (const std::string& s : strategies) AddWord(out, Format("%.2f", Share(RowsOf(rows, s), w)));
    out += "\n";
  }
  return out;
}

// Three columns of the table come first, then two per strategy: strategy i, counted from 0, has
// its kills in column 4 + 2i and the health killed in 5 + 2i.
std::string StrengthData(const std::vector<std::string>& strategies, const std::vector<SimulationRow>& rows,
                         const std::vector<WaveStrength>& strength) {
  std::string out =
      "# wave table_enemies table_health, then per strategy: killed_enemies killed_health (mean over the "
      "battles the wave came in):";
  for (const std::string& s : strategies) AddWord(out, s);
  out += "\n";
  for (const WaveStrength& w : strength) {
    out += std::to_string(w.wave);
    AddWord(out, Format("%.2f", w.enemies));
    AddWord(out, Format("%.1f", w.health));
    // Waves count from 1 and the vector from 0. A wave below 1 would wrap round to a huge index;
    // ReadStrength drops such lines, and LevelTableStrength starts at 1.
    const auto i = static_cast<std::size_t>(w.wave - 1);
    for (const std::string& s : strategies) {
      double killed = 0, health = 0;
      // Counts only the battles in which the wave sent something. If two of three battles reached
      // it and killed 10 and 14, the mean is 12; the one that ended earlier does not pull it down.
      int n = 0;
      for (const SimulationRow& r : rows)
        if (r.strategy == s && r.stats.waves.size() > i && r.stats.waves[i].sent > 0) {
          ++n;
          killed += r.stats.waves[i].killed;
          health += r.stats.waves[i].healthKilled;
        }
      // gnuplot treats NaN as a missing point, so the line stops there and does not fall to 0.
      AddWord(out, n ? Format("%.2f", killed / n) : "NaN");
      AddWord(out, n ? Format("%.1f", health / n) : "NaN");
    }
    out += "\n";
  }
  return out;
}

// gnuplot keeps its settings from one plot to the next, so each block sets again or unsets what
// the one before left, such as the y range, the key and the arrows. A block moved or removed can
// change those after it.
std::string Script(const std::vector<std::string>& strategies, std::size_t battles, int mostWaves) {
  // Wave numbers on the x axes: every one up to about 25 waves, then every second, fifth ...
  int step = 1;
  // The step grows while more than 25 labels would remain. With 60 waves it becomes 2, then 5
  // because 60 / 2 = 30, and stays there because 60 / 5 = 12.
  for (int s : {2, 5, 10, 20, 50, 100})
    if (mostWaves / step > 25) step = s;
  const std::string every = std::to_string(step);
  std::string gp =
      "# Lawn Heroes balance plots, from the data files beside this script: run `gnuplot plots.gp` here.\n"
      "set terminal pngcairo size 1280,720 font 'sans,13' linewidth 1.5\n"
      "set grid ytics lc rgb '#dddddd'\n"
      "set key top right box opaque\n"
      "set border lc rgb '#444444'\n"
      "set linetype 1 lc rgb '#3b7dd8'\nset linetype 2 lc rgb '#e8782a'\nset linetype 3 lc rgb '#4caf50'\n"
      "set linetype 4 lc rgb '#9c4dcc'\nset linetype 5 lc rgb '#d84343'\n\n";
  gp += "set output 'waves_survived.png'\n";
  gp += "set title 'Waves survived (" + std::to_string(battles) + " battles)'\n";
  gp += "set xlabel 'waves survived'\nset ylabel 'battles'\nset yrange [0:*]\n";
  gp += "set style data histograms\nset style histogram clustered gap 1\nset style fill solid 0.85 border -1\n";
  gp += "plot 'waves_survived.dat'";
  // The first strategy also supplies the tick labels, left blank where the wave is no multiple of
  // the step. The others name the file as '', which means the same file again.
  for (std::size_t i = 0; i < strategies.size(); ++i)
    gp += std::string(i ? ", ''" : "") + " using " + std::to_string(i + 2) +
          (i ? "" : ":xtic(int($1) % " + every + " == 0 ? stringcolumn(1) : '')") + " title '" + strategies[i] + "'";
  gp += "\n\n";

  gp += "set output 'survival.png'\nset style data linespoints\nset style fill empty\n";
  gp += "set title 'Battles that survived each wave'\nset xlabel 'wave'\nset ylabel '% of battles'\n";
  gp += "set yrange [0:105]\nset xtics " + every + "\nset key bottom left box opaque\n";
  // Dashed guide lines at 95 % and 20 %: `first` ties the height to the y axis, `graph` the ends
  // to the width of the plot. They are unset after this plot, or the next would show them too.
  gp += "set arrow 1 from graph 0, first 95 to graph 1, first 95 nohead dt 2 lc rgb '#888888'\n";
  gp += "set arrow 2 from graph 0, first 20 to graph 1, first 20 nohead dt 2 lc rgb '#888888'\n";
  gp += "set label 1 '95 %' at graph 0.01, first 97 tc rgb '#666666'\n";
  gp += "set label 2 '20 %' at graph 0.01, first 22 tc rgb '#666666'\n";
  gp += "plot 'survival.dat'";
  for (std::size_t i = 0; i < strategies.size(); ++i)
    gp += std::string(i ? ", ''" : "") + " using 1:" + std::to_string(i + 2) + " pt 7 ps 0.8 title '" + strategies[i] +
          "'";
  gp += "\nunset arrow\nunset label\n\n";

  gp += "set output 'strength.png'\nset size 1,1\nset key top left box opaque\nset yrange [0:*]\n";
  // Multiplot puts the two panels below into one image, one above the other.
  gp += "set multiplot layout 2,1 title 'Enemy strength per wave by the level table, and what was killed of it'\n";
  gp += "set style fill solid 0.35 border -1\nset boxwidth 0.7\nunset xlabel\n";
  // One panel: the table's values as boxes, with a line per strategy over them. The offset picks
  // kills (0) or health (1) from each pair of columns, so the health of the second strategy is
  // column 4 + 2 + 1 = 7.
  auto panel = [&](const char* title, const char* ylabel, int tableColumn, int strategyOffset) {
    std::string p = "set title '" + std::string(title) + "'\nset ylabel '" + ylabel + "'\n";
    p += "plot 'strength.dat' using 1:" + std::to_string(tableColumn) +
         " with boxes lc rgb '#999999' title 'level table'";
    for (std::size_t i = 0; i < strategies.size(); ++i)
      p += ", '' using 1:" + std::to_string(4 + 2 * i + static_cast<std::size_t>(strategyOffset)) +
           " with linespoints lt " + std::to_string(i + 1) + " pt 7 ps 0.8 title 'killed: " + strategies[i] + "'";
    return p + "\n";
  };
  gp += panel("health of the enemies a wave sends", "health", 3, 1);
  // Set only now, so that just the lower panel carries the label of the shared wave axis.
  gp += "set xlabel 'wave'\n";
  gp += panel("enemies a wave sends", "enemies", 2, 0);
  gp += "unset multiplot\n";
  return gp;
}

/// Runs gnuplot on the script in `folder`, its output into plots.log; false with `error`.
bool RunGnuplot(const std::string& folder, std::string& error) {
  // No shell takes part, so a folder name with blanks or quotes needs no escaping.
  const pid_t pid = fork();
  if (pid < 0) {
    error = std::string("cannot start gnuplot: ") + std::strerror(errno);
    return false;
  }
  if (pid == 0) {
    // Only the child changes its folder; relative paths in the parent stay valid.
    if (chdir(folder.c_str()) != 0) _exit(126);
    // If the log cannot be opened, gnuplot writes to the outputs it inherited.
    const int log = open(kPlotLog, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0) {
      dup2(log, STDOUT_FILENO);
      dup2(log, STDERR_FILENO);
      close(log);
    }
    execlp("gnuplot", "gnuplot", kScriptFile, static_cast<char*>(nullptr));
    // Reached only when execlp failed. 127 for a program not found and 126 for other failures, as
    // shells use them, let the parent name the cause.
    _exit(errno == ENOENT ? 127 : 126);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
    error = "gnuplot was not found: install gnuplot-nox (make deps) and run `gnuplot plots.gp` in " + folder;
  else
    error = "gnuplot failed on " + (std::filesystem::path(folder) / kScriptFile).string() + "; see " +
            (std::filesystem::path(folder) / kPlotLog).string();
  return false;
}

}  // namespace

// Works out the mean enemies and health of each wave from the tables, without playing. A wave for
// which no row is found is left out, so the result can be shorter than `waves`, and it is empty
// for an empty table.
std::vector<WaveStrength> LevelTableStrength(int waves) {
  const auto& levels = lh::GameData::Levels().gameLevalDatas;
  const lh::SOData_EnemyData& enemies = lh::GameData::Enemies();
  std::vector<WaveStrength> out;
  if (levels.empty()) return out;
  auto rowOf = [&](int wave) -> const lh::GameLevalData* {
    // As the wave generator: the row named like the wave, the last row's name from there on.
    const int rows = static_cast<int>(levels.size());
    // With 20 rows, wave 7 looks for 7, and waves 20, 21 and later all look for 20.
    return lh::GameData::Levels().Find(wave >= rows ? rows : wave);
  };
  // The mean size of a group when each size from `lo` to `hi` - 1 is equally likely: 2 and 5 give
  // (2 + 5 - 1) / 2.0 = 3, the mean of 2, 3 and 4. The cap of kRows + 1 lets the largest size be
  // kRows. Without a range the size is `lo`, at most kRows; without a row it is 1.
  auto groupSize = [](const lh::GameLevalData* row) {
    if (!row) return 1.0;
    const int lo = row->minGenratedNumber, hi = std::min(row->maxGenratedNumber, lh::layout::kRows + 1);
    return hi <= lo ? static_cast<double>(std::min(lo, lh::layout::kRows)) : (lo + hi - 1) / 2.0;
  };
  for (int w = 1; w <= waves; ++w) {
    const lh::GameLevalData* row = rowOf(w);
    if (!row) continue;
    // Has to follow the order of kEnemyWeightSlotOrder, since the loop below pairs the two by
    // index.
    const float weights[] = {row->enemyType_PT, row->enemyType_WB,  row->enemyType_DD, row->enemyType_TT,
                             row->enemyType_CG, row->enemyType_GLQ, row->enemyType_JR};
    double total = 0, health = 0;
    for (std::size_t k = 0; k < lh::kEnemyWeightSlotOrder.size(); ++k) {
      const lh::EnemyData* e = enemies.Find(lh::ToString(lh::kEnemyWeightSlotOrder[k]));
      total += weights[k];
      // A kind that the enemy table lacks adds its weight but no health, which lowers the mean.
      health += weights[k] * (e ? e->health : 0);
    }
    if (total <= 0) {  // every enemy is the first kind
      const lh::EnemyData* e = enemies.Find(lh::ToString(lh::kEnemyWeightSlotOrder[0]));
      health = e ? e->health : 0;
      // Makes the division below yield the health of that one kind, and keeps it from dividing by
      // zero.
      total = 1;
    }
    // The wave's first group is as big as the previous wave's groups (the battle's first is one).
    const double first = w == 1 ? 1.0 : groupSize(rowOf(w - 1));
    WaveStrength s;
    s.wave = w;
    s.groups = row->totalGenratedNumber;
    // With 4 groups of mean size 3 after a wave of mean size 2, this is 2 + 3 * 3 = 11. A wave
    // without groups is set to 0, as the formula would take a group away.
    s.enemies = row->totalGenratedNumber > 0 ? first + (row->totalGenratedNumber - 1) * groupSize(row) : 0;
    // health / total is the mean health of one enemy: weights 3 and 1 with health 100 and 300 give
    // 600 / 4 = 150.
    s.health = s.enemies * health / total;
    out.push_back(s);
  }
  return out;
}

// The columns and their order are what ReadStrength scans for, so the two have to change together.
// Values are rounded to three decimals, so a merged report can differ a little from that of the
// original run.
bool WriteStrength(const std::string& folder, const std::vector<WaveStrength>& strength, std::string& error) {
  std::string text = "wave,groups,enemies,health\n";
  for (const WaveStrength& w : strength)
    text += std::to_string(w.wave) + "," + std::to_string(w.groups) + "," + Format("%.3f", w.enemies) + "," +
            Format("%.3f", w.health) + "\n";
  return Write(std::filesystem::path(folder) / kStrengthFile, text, error);
}

// A missing file gives an empty list, on which Merge tries the next folder. The first line is
// dropped as the heading, and lines that do not parse are passed over.
std::vector<WaveStrength> ReadStrength(const std::string& folder) {
  std::vector<WaveStrength> out;
  std::ifstream in(std::filesystem::path(folder) / kStrengthFile);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    WaveStrength w;
    if (std::sscanf(line.c_str(), "%d,%d,%lf,%lf", &w.wave, &w.groups, &w.enemies, &w.health) == 4 && w.wave >= 1)
      out.push_back(w);
  }
  return out;
}

// Returns the summary even when a step fails, so that the caller can still print it; `ok` says
// whether everything was written and plotted. `error` has to be empty on entry, since its being
// empty is tested at the end.
std::string WriteReport(const std::string& folder, const SimulationRun& run, const std::vector<SimulationRow>& rows,
                        const std::vector<WaveStrength>& strength, const std::string& speed, bool& ok,
                        std::string& error) {
  std::string summary = Summary(run, rows, speed);
  const std::filesystem::path dir(folder);
  const std::vector<std::string> strategies = StrategiesOf(run, rows);
  // The waves the battles reached, and at least the first fifteen.
  std::vector<WaveStrength> shown;
  for (const WaveStrength& w : strength)
    if (w.wave <= std::max(MostWaves(rows) + 1, kShownWaves)) shown.push_back(w);
  // Stops at the first failure, so `error` holds the message of that step. Without rows the files
  // are still written, but gnuplot is not run.
  ok = Write(dir / kSummaryFile, summary, error) &&
       Write(dir / "waves_survived.dat", HistogramData(strategies, rows), error) &&
       Write(dir / "survival.dat", SurvivalData(strategies, rows), error) &&
       Write(dir / "strength.dat", StrengthData(strategies, rows, shown), error) &&
       Write(dir / kScriptFile, Script(strategies, rows.size(), MostWaves(rows)), error) && !rows.empty() &&
       RunGnuplot(folder, error);
  if (ok || !error.empty()) return summary;
  // Reached only when all files were written and there were no rows, the one failure above that
  // leaves no message.
  error = "no battle was played: nothing to plot";
  return summary;
}

}  // namespace app
