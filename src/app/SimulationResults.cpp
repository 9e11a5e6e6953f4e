#include "app/SimulationResults.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "game/prefabs/EnemyPrefabs.h"

namespace app {
namespace {

constexpr const char* kGameOverEnd = "game over";
constexpr const char* kLimitEnd = "time limit";

std::vector<std::string> Split(const std::string& line, char sep) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, sep)) out.push_back(field);
  if (!line.empty() && line.back() == sep) out.emplace_back();
  return out;
}

bool ToInt(const std::string& s, long long& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  v = std::strtoll(s.c_str(), &end, 10);
  return !errno && *end == '\0';
}

bool ToDouble(const std::string& s, double& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return *end == '\0';
}

std::string Number(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

/// Writes `text` to `path` through a temporary file renamed into place.
bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
  const std::filesystem::path tmp = path.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      error = tmp.string() + ": cannot be written (" + std::strerror(errno) + ")";
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    error = path.string() + ": cannot be written (" + ec.message() + ")";
    return false;
  }
  return true;
}

/// The numeric fields of a results line after strategy and seed, in column order.
constexpr int kNumbersAfterSeed = 6 + 7 + 2;  // 6 counts, 7 kinds, total, seconds

}  // namespace

std::string ResultsHeader() {
  std::string h = "strategy,seed,waves_survived,score,sun_collected,heroes_placed,heroes_lost,heroes_removed";
  for (lh::EnemyType kind : lh::kEnemyWeightSlotOrder) h += ",kills_" + std::string(lh::ToString(kind));
  h += ",kills_total,game_seconds,end";
  return h;
}

std::string ResultsLine(const SimulationRow& row) {
  const lh::BattleStats& s = row.stats;
  std::string line = row.strategy + "," + std::to_string(row.seed) + "," + std::to_string(s.wavesSurvived) + "," +
                     std::to_string(s.score) + "," + std::to_string(s.sunCollected) + "," +
                     std::to_string(s.heroesPlaced) + "," + std::to_string(s.heroesLost) + "," +
                     std::to_string(s.heroesRemoved);
  int total = 0;
  for (lh::EnemyType kind : lh::kEnemyWeightSlotOrder) {
    const int k = s.kills[static_cast<std::size_t>(kind)];
    total += k;
    line += "," + std::to_string(k);
  }
  line +=
      "," + std::to_string(total) + "," + Number(s.gameSeconds) + "," + (row.stoppedAtLimit ? kLimitEnd : kGameOverEnd);
  return line;
}

std::string WavesHeader() { return "strategy,seed,wave,sent,killed,health_sent,health_killed,heroes_lost"; }

std::string WaveLines(const SimulationRow& row) {
  std::string out;
  for (std::size_t i = 0; i < row.stats.waves.size(); ++i) {
    const lh::WaveTally& w = row.stats.waves[i];
    out += row.strategy + "," + std::to_string(row.seed) + "," + std::to_string(i + 1) + "," + std::to_string(w.sent) +
           "," + std::to_string(w.killed) + "," + Number(w.healthSent) + "," + Number(w.healthKilled) + "," +
           std::to_string(w.heroesLost) + "\n";
  }
  return out;
}

void SortRows(std::vector<SimulationRow>& rows, const std::vector<std::string>& strategies) {
  auto rank = [&](const std::string& s) {
    auto it = std::find(strategies.begin(), strategies.end(), s);
    return static_cast<std::size_t>(it - strategies.begin());
  };
  std::stable_sort(rows.begin(), rows.end(), [&](const SimulationRow& a, const SimulationRow& b) {
    const auto ra = rank(a.strategy), rb = rank(b.strategy);
    if (ra != rb) return ra < rb;
    if (a.strategy != b.strategy) return a.strategy < b.strategy;
    return a.seed < b.seed;
  });
}

bool WriteResults(const std::string& folder, const SimulationRun& run, const std::vector<SimulationRow>& rows,
                  std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = folder + ": cannot be made (" + ec.message() + ")";
    return false;
  }
  std::string results = ResultsHeader() + "\n", waves = WavesHeader() + "\n";
  for (const SimulationRow& r : rows) {
    results += ResultsLine(r) + "\n";
    waves += WaveLines(r);
  }
  char digest[24];
  std::snprintf(digest, sizeof digest, "0x%016" PRIx64, run.dataDigest);
  std::string strategies;
  for (const std::string& s : run.strategies) strategies += (strategies.empty() ? "" : ",") + s;
  std::string meta = "# Lawn Heroes balance simulation: what this folder's results are\n";
  meta += "data_digest " + std::string(digest) + "\n";
  meta += "data_folder " + run.dataFolder + "\n";
  meta += "strategies " + strategies + "\n";
  meta += "seeds " + std::to_string(run.seeds) + "\n";
  meta += "shard " + std::to_string(run.shard) + "/" + std::to_string(run.shards) + "\n";
  meta += "battles " + std::to_string(run.battles) + "\n";
  meta += "finished " + std::to_string(run.finished) + "\n";
  const std::filesystem::path dir(folder);
  return WriteFile(dir / kResultsFile, results, error) && WriteFile(dir / kWavesFile, waves, error) &&
         WriteFile(dir / kRunFile, meta, error);
}

namespace {

std::optional<SimulationRow> ParseResultsLine(const std::string& line) {
  std::vector<std::string> f = Split(line, ',');
  if (f.size() != 2 + kNumbersAfterSeed + 1) return std::nullopt;
  SimulationRow row;
  row.strategy = f[0];
  long long v = 0;
  if (row.strategy.empty() || !ToInt(f[1], v) || v < 0) return std::nullopt;
  row.seed = static_cast<std::uint64_t>(v);
  int* counts[] = {&row.stats.wavesSurvived, &row.stats.score,      &row.stats.sunCollected,
                   &row.stats.heroesPlaced,  &row.stats.heroesLost, &row.stats.heroesRemoved};
  std::size_t i = 2;
  for (int* c : counts) {
    if (!ToInt(f[i++], v)) return std::nullopt;
    *c = static_cast<int>(v);
  }
  for (lh::EnemyType kind : lh::kEnemyWeightSlotOrder) {
    if (!ToInt(f[i++], v)) return std::nullopt;
    row.stats.kills[static_cast<std::size_t>(kind)] = static_cast<int>(v);
  }
  ++i;  // the total is the sum
  if (!ToDouble(f[i++], row.stats.gameSeconds)) return std::nullopt;
  if (f[i] != kGameOverEnd && f[i] != kLimitEnd) return std::nullopt;
  row.stoppedAtLimit = f[i] == kLimitEnd;
  row.stats.gameOver = !row.stoppedAtLimit;
  return row;
}

}  // namespace

bool ReadResults(const std::string& folder, SimulationRun& run, std::vector<SimulationRow>& rows, std::string& error) {
  const std::filesystem::path dir(folder);
  std::ifstream meta(dir / kRunFile);
  if (!meta) {
    error = (dir / kRunFile).string() + ": cannot be read (not a simulation's folder?)";
    return false;
  }
  run = SimulationRun{};
  for (std::string line; std::getline(meta, line);) {
    if (line.empty() || line[0] == '#') continue;
    const auto space = line.find(' ');
    const std::string key = line.substr(0, space), value = space == std::string::npos ? "" : line.substr(space + 1);
    long long v = 0;
    if (key == "data_digest" && value.size() > 2) run.dataDigest = std::strtoull(value.c_str() + 2, nullptr, 16);
    if (key == "data_folder") run.dataFolder = value;
    if (key == "strategies") run.strategies = Split(value, ',');
    if (key == "seeds" && ToInt(value, v)) run.seeds = static_cast<int>(v);
    if (key == "battles" && ToInt(value, v)) run.battles = static_cast<int>(v);
    if (key == "finished" && ToInt(value, v)) run.finished = static_cast<int>(v);
    if (key == "shard") std::sscanf(value.c_str(), "%d/%d", &run.shard, &run.shards);
  }

  std::ifstream results(dir / kResultsFile);
  if (!results) {
    error = (dir / kResultsFile).string() + ": cannot be read";
    return false;
  }
  std::string line;
  int number = 1;
  if (!std::getline(results, line) || line != ResultsHeader()) {
    error = (dir / kResultsFile).string() + ":1: not the header of this game's results";
    return false;
  }
  std::map<std::pair<std::string, std::uint64_t>, std::size_t> index;
  const std::size_t first = rows.size();
  while (std::getline(results, line)) {
    ++number;
    if (line.empty()) continue;
    auto row = ParseResultsLine(line);
    if (!row) {
      error = (dir / kResultsFile).string() + ":" + std::to_string(number) + ": not a row of results";
      return false;
    }
    index[{row->strategy, row->seed}] = rows.size();
    rows.push_back(std::move(*row));
  }

  std::ifstream waves(dir / kWavesFile);
  if (!waves) {
    error = (dir / kWavesFile).string() + ": cannot be read";
    return false;
  }
  number = 1;
  std::getline(waves, line);
  while (std::getline(waves, line)) {
    ++number;
    if (line.empty()) continue;
    std::vector<std::string> f = Split(line, ',');
    long long seed = 0, wave = 0, sent = 0, killed = 0, lost = 0;
    double hs = 0, hk = 0;
    if (f.size() != 8 || !ToInt(f[1], seed) || !ToInt(f[2], wave) || wave < 1 || wave > 100000 || !ToInt(f[3], sent) ||
        !ToInt(f[4], killed) || !ToDouble(f[5], hs) || !ToDouble(f[6], hk) || !ToInt(f[7], lost)) {
      error = (dir / kWavesFile).string() + ":" + std::to_string(number) + ": not a row of waves";
      return false;
    }
    auto it = index.find({f[0], static_cast<std::uint64_t>(seed)});
    if (it == index.end() || it->second < first) continue;  // a battle this folder has no row for
    auto& tallies = rows[it->second].stats.waves;
    if (tallies.size() < static_cast<std::size_t>(wave)) tallies.resize(static_cast<std::size_t>(wave));
    tallies[static_cast<std::size_t>(wave - 1)] = {static_cast<int>(sent), static_cast<int>(killed), hs, hk,
                                                   static_cast<int>(lost)};
  }
  return true;
}

std::string EncodeRow(const SimulationRow& row) {
  // The results line, then the waves as sent:killed:health_sent:health_killed separated by ';'.
  std::string line = ResultsLine(row) + "\t";
  for (std::size_t i = 0; i < row.stats.waves.size(); ++i) {
    const lh::WaveTally& w = row.stats.waves[i];
    line += (i ? ";" : "") + std::to_string(w.sent) + ":" + std::to_string(w.killed) + ":" + Number(w.healthSent) +
            ":" + Number(w.healthKilled) + ":" + std::to_string(w.heroesLost);
  }
  return line;
}

std::optional<SimulationRow> DecodeRow(const std::string& line) {
  const auto tab = line.find('\t');
  if (tab == std::string::npos) return std::nullopt;
  auto row = ParseResultsLine(line.substr(0, tab));
  if (!row) return std::nullopt;
  const std::string waves = line.substr(tab + 1);
  if (!waves.empty())
    for (const std::string& w : Split(waves, ';')) {
      std::vector<std::string> f = Split(w, ':');
      long long sent = 0, killed = 0, lost = 0;
      double hs = 0, hk = 0;
      if (f.size() != 5 || !ToInt(f[0], sent) || !ToInt(f[1], killed) || !ToDouble(f[2], hs) || !ToDouble(f[3], hk) ||
          !ToInt(f[4], lost))
        return std::nullopt;
      row->stats.waves.push_back({static_cast<int>(sent), static_cast<int>(killed), hs, hk, static_cast<int>(lost)});
    }
  return row;
}

}  // namespace app
