#pragma once
// What the five tables share: rebuilding the rows from the attached text asset, and logging the
// problems found, so that a bad cell shows in the debug log with its file, line and column.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/text_asset.h"
#include "game/data/CsvReader.h"

namespace lh {

/// Writes the problems of `report` to the debug log: errors as errors, notices as info.
void LogCsvReport(const CsvReport& report);

/// Rebuilds `rows` from `file` with `read`: nothing happens without a text asset (the rows stay);
/// otherwise the rows are cleared and refilled up to the first bad line.
template <class Record, class Read>
std::optional<CsvReport> RebuildRows(const eng::TextAsset* file, std::vector<Record>& rows, Read read) {
  if (!file) return std::nullopt;
  rows.clear();
  CsvReport report = read(std::string_view(file->text), file->displayName(), rows, CsvMode::StopAtError);
  LogCsvReport(report);
  return report;
}

}  // namespace lh
