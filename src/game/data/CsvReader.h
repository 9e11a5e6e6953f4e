#pragma once
// The reader shared by the five data tables: the text is cut into lines at line feeds and each
// line into fields at commas (no quoting); the first line (two for the level file) is a header.
// Problems carry the file, the line and the column, so a designer can find the cell at once.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataEnums.h"

namespace lh {

enum class CsvSeverity { Error, Notice };

/// One problem found in a data file. Lines count from 1; columns are field indices from 0, as in
/// assets/data/README.md, or -1 when the problem concerns the whole line.
struct CsvProblem {
  /// An error stops the game's reading of the file; a notice does not.
  CsvSeverity severity = CsvSeverity::Error;
  /// The file as messages name it.
  std::string file;
  /// The line, from 1 (0: the file as a whole).
  int line = 0;
  /// The field index, from 0 (-1: the whole line).
  int column = -1;
  /// What is wrong, with the value quoted.
  std::string message;

  /// "weapons.csv:7: column 1: 'weapon_Melee_剑' is not a WeaponType".
  std::string ToString() const;
};

/// What reading one file found.
struct CsvReport {
  /// The file as messages name it.
  std::string file;
  /// Rows the table holds: every row before the first error.
  std::size_t rows = 0;
  /// Line number of each row read (in ReadAll mode also the good rows after an error).
  std::vector<int> rowLines;
  /// Every problem found, in line order.
  std::vector<CsvProblem> problems;

  bool HasErrors() const { return Count(CsvSeverity::Error) > 0; }
  std::size_t Count(CsvSeverity s) const;
};

enum class CsvMode {
  /// The game's way: the first bad line ends the read; the rows before it stay.
  StopAtError,
  /// The checker's way: every bad line is reported and the good rows after it are read too.
  ReadAll,
};

enum class NumberParse { Ok, Malformed, OutOfRange };

/// `s` without surrounding spaces, tabs, carriage returns, line feeds, vertical tabs, form feeds.
std::string_view TrimSpace(std::string_view s);
/// Optional white space, optional sign, decimal digits; a 32-bit value.
NumberParse ParseCsvInt(std::string_view s, std::int32_t& out);
/// As an integer, with an optional fraction after "." and an optional exponent ("-1.5e3").
/// No hexadecimal, no "inf" or "nan"; the decimal point is always ".".
NumberParse ParseCsvFloat(std::string_view s, float& out);
/// True exactly when the field is the single character "1".
inline bool ParseCsvFlag(std::string_view s) { return s == "1"; }

/// Walks the rows of one file. Typical use, one record per row:
///   CsvRowReader r(text, file, 1, kColumns, mode);
///   while (r.Next()) { Rec d; d.id = r.Text(0); if (r.Int(2, d.health) && ...) rows.push_back(d); }
///   report = r.Finish();
/// A row counts as read when none of its accessors failed; the caller appends exactly those.
class CsvRowReader {
 public:
  /// `columns` names the fields a row needs, by index ("" for fields the table skips); a line
  /// with fewer fields is an error.
  CsvRowReader(std::string_view text, std::string file, int headerLines, std::span<const std::string_view> columns,
               CsvMode mode);

  /// Moves to the next row; false at the end of the text or once reading has stopped.
  bool Next();
  /// The field as it stands, surrounding spaces included.
  std::string Text(int col) const;
  bool Int(int col, std::int32_t& out);
  bool Float(int col, float& out);
  /// A whole number kept as a float (the sun intervals).
  bool WholeFloat(int col, float& out);
  /// "1" is true and anything else false; a value other than "1", "0" or "" gets a notice.
  bool Flag(int col);
  bool Weapon(int col, WeaponType& out);
  /// The line number of the current row.
  int line() const { return lineNo_; }
  CsvReport Finish();

 private:
  void EndRow();
  void Problem(CsvSeverity s, int col, std::string message);
  void Fail(int col, std::string message);
  bool Number(int col, NumberParse r, const char* what);

  std::string_view text_;
  std::size_t pos_ = 0;
  bool atEnd_ = false;
  int headerLines_;
  std::span<const std::string_view> columns_;
  CsvMode mode_;
  int lineNo_ = 0;
  std::vector<std::string_view> fields_;
  bool inRow_ = false, rowFailed_ = false, stopped_ = false, errorSeen_ = false;
  CsvReport report_;
};

/// `s` quoted for a message: control bytes escaped, long values shortened.
std::string QuoteField(std::string_view s);

}  // namespace lh
