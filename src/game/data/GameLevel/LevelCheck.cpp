// The data check's rules for levels.csv: one row per wave 1..N, ranges whose ends are in order,
// groups that fit the lawn, and some enemy weight in every wave.
#include <algorithm>
#include <cstdint>

#include "game/data/DataCheck.h"
#include "game/data/DataCheckRules.h"

namespace lh {

// Each row is checked on its own first, then the waves as a set. The second argument of Notice and
// Error is the column's zero-based place in LevelFile::kColumns (4 is maxTime, 14 is
// enemyType_PT), so inserting or moving a column there means renumbering here.
void CheckLevels(const CheckedFiles& f, std::vector<CsvProblem>& out) {
  Checker c(out, f.levels.report);
  const std::vector<GameLevalData>& levels = f.levels.rows;
  const std::string waves = std::to_string(levels.size());
  c.Rows<LevelFile>(levels, "wave number", [&](std::size_t i, const GameLevalData& l) {
    // The test below 1 is what catches wave 0, which the size comparison alone would let through.
    // With 10 rows, waves 0 and 11 both get a notice.
    if (l.name < 1 || static_cast<std::size_t>(l.name) > levels.size())
      c.Notice(
          i, 1,
          "wave " + std::to_string(l.name) + " is never played: with " + waves + " rows the waves are 1 to " + waves);
    if (l.maxTime < l.minTime)
      c.Error(i, 4, "maxTime " + FormatColumnNumber(l.maxTime) + " is below minTime " + FormatColumnNumber(l.minTime));
    if (l.maxGenratedNumber < l.minGenratedNumber)
      c.Error(i, 6,
              "maxGenratedNumber " + std::to_string(l.maxGenratedNumber) + " is below minGenratedNumber " +
                  std::to_string(l.minGenratedNumber));
    // Group sizes run from min to max - 1 (min alone when they are equal), one enemy per row.
    const std::int64_t biggest = std::max<std::int64_t>(l.minGenratedNumber, std::int64_t{l.maxGenratedNumber} - 1);
    // A minimum of 2 and a maximum of 6 give 5; 6 and 6 give 6.
    if (biggest > kLawnRows)
      c.Error(i, 6,
              "groups of up to " + std::to_string(biggest) + " enemies do not fit the " + std::to_string(kLawnRows) +
                  " rows (maxGenratedNumber - 1 must be at most " + std::to_string(kLawnRows) + ")");
    if (l.maxGenerateSun < l.minGenerateSun)
      c.Error(i, 13,
              "maxGenerateSun " + FormatColumnNumber(l.maxGenerateSun) + " is below minGenerateSun " +
                  FormatColumnNumber(l.minGenerateSun));
    const float weights[] = {l.enemyType_PT, l.enemyType_WB,  l.enemyType_DD, l.enemyType_TT,
                             l.enemyType_CG, l.enemyType_GLQ, l.enemyType_JR};
    // One positive weight is enough; the sum is not checked.
    if (std::none_of(std::begin(weights), std::end(weights), [](float w) { return w > 0; }))
      c.Error(i, 14, "all seven enemy weights are 0 (every enemy would be 普通僵尸)");
  });
  // The wave count below is taken from the rows, so gaps are looked for only when the report has
  // no errors.
  if (f.levels.report.HasErrors()) return;
  if (levels.empty()) c.FileError("no waves: the level file needs two header lines and one row per wave");
  // The set folds duplicates together while the count keeps them: rows 1, 2, 2 make three waves,
  // and wave 3 is reported missing.
  std::set<std::int32_t> names;
  for (const GameLevalData& l : levels) names.insert(l.name);
  for (std::size_t n = 1; n <= levels.size(); ++n) {
    if (names.count(static_cast<std::int32_t>(n))) continue;
    std::string message = "no row for wave " + std::to_string(n);
    message.append(" (with ").append(waves).append(" rows, waves 1 to ").append(waves).append(" each need one)");
    c.FileError(std::move(message));
  }
}

}  // namespace lh
