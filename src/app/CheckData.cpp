/*
 * Runs the data table checks and the README's table update as commands, printing their findings to
 * stdout and turning them into an exit status.
 */
#include "app/CheckData.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/file_read.h"
#include "game/data/DataCheck.h"
#include "game/data/DataReadme.h"

int RunCheckData(const std::string& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    std::printf("%s: no such folder\n", dir.c_str());
    return 1;
  }
  lh::DataCheckResult r = lh::CheckDataFolder(dir);
  for (const lh::CsvProblem& p : r.problems) std::printf("%s\n", p.ToString().c_str());
  std::printf("%s\n", r.Summary().c_str());
  return r.ok() ? 0 : 1;
}

int RunDataReadme(const std::string& file) {
  std::string before, why;
  if (!eng::ReadWholeFile(file, eng::file_limits::kText, before, why)) {
    std::printf("%s: cannot read the file: %s\n", file.c_str(), why.c_str());
    return 1;
  }
  std::vector<std::string> missing;
  const std::string after = lh::WriteColumnTables(before, &missing);
  for (const std::string& m : missing)
    std::printf(
        "%s: no place for the columns of %s (a line \"<!-- columns of %s\" and a line \"<!-- end of "
        "columns -->\")\n",
        file.c_str(), m.c_str(), m.c_str());
  // An unchanged text is not written, so the file stays untouched. A missing place still gives 1,
  // here and after a write.
  if (after == before) {
    std::printf("%s: the column tables are up to date\n", file.c_str());
    return missing.empty() ? 0 : 1;
  }
  // Binary mode keeps the line endings exactly as they are in `after`.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << after;
  // Flushing here brings out errors of the buffered write, which the destructor would swallow.
  if (!out.flush()) {
    std::printf("%s: cannot write the file\n", file.c_str());
    return 1;
  }
  std::printf("%s: column tables written\n", file.c_str());
  return missing.empty() ? 0 : 1;
}
