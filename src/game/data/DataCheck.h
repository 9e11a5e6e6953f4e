#pragma once
// The designers' data check: reads the five tables the way the game does, reports every bad line
// (not only the first of each file), then checks the tables against each other and against the
// game (cards without heroes, enemy names no template uses, groups too big for the lawn ...).

#include <filesystem>
#include <string>
#include <vector>

#include "game/data/CsvReader.h"

namespace lh {

/// One file to check: its contents and how messages name it.
struct DataFileText {
  /// The file's path or name, as messages show it.
  std::string name;
  /// Its contents.
  std::string text;
  /// False when the file could not be read (then `text` is ignored).
  bool readable = true;
  /// Why it could not be read ("No such file or directory", "it is a folder").
  std::string whyUnreadable;
};

struct DataCheckResult {
  /// Problems in file order, then the cross-table ones.
  std::vector<CsvProblem> problems;
  /// Rows the game loads from each file (up to its first bad line).
  std::size_t cards = 0, heroes = 0, weapons = 0, enemies = 0, levels = 0;

  std::size_t Count(CsvSeverity s) const;
  bool ok() const { return Count(CsvSeverity::Error) == 0; }
  /// "cards 11, heroes 5, weapons 9, enemies 7, levels 15 rows: no problems".
  std::string Summary() const;
};

/// Lawn rows (and enemy spawn points) of a battle.
inline constexpr int kLawnRows = 5;

DataCheckResult CheckDataTexts(const DataFileText& cards, const DataFileText& heroes, const DataFileText& weapons,
                               const DataFileText& enemies, const DataFileText& levels);
/// Reads cards.csv, heroes.csv, weapons.csv, enemies.csv and levels.csv from `dir` and checks them.
DataCheckResult CheckDataFolder(const std::filesystem::path& dir);

}  // namespace lh
