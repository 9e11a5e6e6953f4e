#include "app/CheckData.h"

#include <cstdio>
#include <filesystem>

#include "game/data/DataCheck.h"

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
