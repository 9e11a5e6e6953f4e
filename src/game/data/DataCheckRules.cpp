/*
 * Turns a rule's findings into problems that carry the file name and, through the reader's report,
 * the line of the row concerned.
 */
#include "game/data/DataCheckRules.h"

namespace lh {

void Checker::Error(std::size_t row, int col, std::string message) {
  // Only errors claim a cell, so notices can repeat; with column -1 nothing is claimed and each
  // error gets through.
  if (col >= 0 && !erroneousCells_.emplace(Line(row), col).second) return;  // this cell is reported already
  Add(CsvSeverity::Error, row, col, std::move(message));
}

void Checker::Notice(std::size_t row, int col, std::string message) {
  Add(CsvSeverity::Notice, row, col, std::move(message));
}

void Checker::FileError(std::string message) {
  out_.push_back({CsvSeverity::Error, report_.file, 0, -1, std::move(message)});
}

void Checker::Above(std::size_t row, int col, std::string_view name, double v, double min) {
  // Negated so that a NaN, which fails every comparison, is reported too.
  if (!(v > min))
    Error(row, col,
          std::string(name) + " is " + FormatColumnNumber(v) + "; it must be above " + FormatColumnNumber(min));
}

void Checker::Add(CsvSeverity s, std::size_t row, int col, std::string message) {
  out_.push_back({s, report_.file, Line(row), col, std::move(message)});
}

}  // namespace lh
