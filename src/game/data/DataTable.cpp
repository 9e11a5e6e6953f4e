/*
 * Sends each problem of a CSV report to the log, with errors also saying how many rows the table
 * still holds.
 */
#include "game/data/DataTable.h"

#include "engine/core/log.h"

namespace lh {

void LogCsvReport(const CsvReport& report) {
  for (const CsvProblem& p : report.problems) {
    if (p.severity == CsvSeverity::Notice) {
      eng::Log::Info(p.ToString());
    } else {
      // `Rebuild` stops at the first error, so the report's row total is also the count of rows
      // before the bad line.
      std::size_t kept = report.rows;
      eng::Log::Error(p.ToString() + " (the table keeps the " + std::to_string(kept) + (kept == 1 ? " row" : " rows") +
                      " before this line)");
    }
  }
}

}  // namespace lh
