#pragma once
// The data check's tools, shared by the rules of the five files (Card/CardCheck.cpp and its
// siblings): a collector of problems by row and column, the range check that every column
// description brings, and the check for rows that a lookup never reaches.

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/data/Card/CardData.h"
#include "game/data/CsvReader.h"
#include "game/data/Enemy/EnemyData.h"
#include "game/data/GameLevel/GameLevalData.h"
#include "game/data/Hero/HeroData.h"
#include "game/data/Weapon/WeaponData.h"

namespace lh {

/// One file as the check read it: every good row (also those after a bad line) and the report.
template <class Record>
struct CheckedFile {
  /// Every row read, in file order.
  std::vector<Record> rows;
  /// The reader's report, with the line of each row.
  CsvReport report;
};

/// The five files as the check read them.
struct CheckedFiles {
  /// cards.csv.
  CheckedFile<CardData> cards;
  /// heroes.csv.
  CheckedFile<HeroData> heroes;
  /// weapons.csv.
  CheckedFile<WeaponData> weapons;
  /// enemies.csv.
  CheckedFile<EnemyData> enemies;
  /// levels.csv.
  CheckedFile<GameLevalData> levels;
};

/// Collects the problems of one file by row (an index into the rows read) and column. A cell gets
/// one error at most: the first rule that finds it wrong speaks for it.
class Checker {
 public:
  Checker(std::vector<CsvProblem>& out, const CsvReport& report) : out_(out), report_(report) {}

  void Error(std::size_t row, int col, std::string message);
  void Notice(std::size_t row, int col, std::string message);
  /// A problem of the file as a whole.
  void FileError(std::string message);
  int Line(std::size_t row) const { return report_.rowLines[row]; }
  const CsvReport& report() const { return report_; }

  /// An error unless `v` is above `min`: "`name` is `v`; it must be above `min`".
  void Above(std::size_t row, int col, std::string_view name, double v, double min);

  /// Every number of `r` inside its column's range.
  template <class Record, std::size_t N>
  void Ranges(std::size_t row, const Record& r, const std::array<Column<Record>, N>& cols) {
    for (std::size_t i = 0; i < N; ++i) {
      const Column<Record>& c = cols[i];
      if (!c.range) continue;
      const double v = c.Value(r);
      if (!c.range->Contains(v))
        Error(row, static_cast<int>(i),
              std::string(c.name) + " is " + FormatColumnNumber(v) + "; it must be " +
                  (c.range->aboveMin ? "" : "from ") + DescribeRange(*c.range));
    }
  }

  /// Rows whose key an earlier row already has: lookups never reach them.
  template <class File>
  void Duplicates(const std::vector<typename File::Record>& rows, const char* what) {
    constexpr int col = ColumnOf(File::kColumns, File::kKey);
    static_assert(col >= 0, "the key is one of the file's columns");
    using Key = std::decay_t<decltype(rows[0].*File::kKey)>;
    std::map<Key, std::size_t> first;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      auto [it, fresh] = first.emplace(rows[i].*File::kKey, i);
      if (!fresh)
        Error(i, col,
              std::string("duplicate ") + what + " (first at line " + std::to_string(Line(it->second)) +
                  "); this row is never used");
    }
  }

  /// The common part of every file's check: duplicate keys, then row by row the ranges and
  /// `rule(row index, record)`, the file's own rules.
  template <class File, class Rule>
  void Rows(const std::vector<typename File::Record>& rows, const char* keyName, Rule rule) {
    Duplicates<File>(rows, keyName);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      Ranges(i, rows[i], File::kColumns);
      rule(i, rows[i]);
    }
  }

 private:
  void Add(CsvSeverity s, std::size_t row, int col, std::string message);

  std::vector<CsvProblem>& out_;
  const CsvReport& report_;
  std::set<std::pair<int, int>> erroneousCells_;
};

/// The rules of each file; cross-file rules are skipped where the other file has a bad line (that
/// line is reported already, and what it would have held is unknown).
void CheckCards(const CheckedFiles& f, std::vector<CsvProblem>& out);
void CheckHeroes(const CheckedFiles& f, std::vector<CsvProblem>& out);
void CheckWeapons(const CheckedFiles& f, std::vector<CsvProblem>& out);
void CheckEnemies(const CheckedFiles& f, std::vector<CsvProblem>& out);
void CheckLevels(const CheckedFiles& f, std::vector<CsvProblem>& out);

}  // namespace lh
