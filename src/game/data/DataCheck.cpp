/*
 * Reads the five data files into rows and reports, then runs each file's rules over the whole set,
 * gathering the problems in one list. CheckDataFolder loads the files from disk and passes them to
 * CheckDataTexts, which works on text alone. Reading must be finished for all five before the
 * first rule runs, because rules also look into other files' rows and reports.
 */
#include "game/data/DataCheck.h"

#include "engine/core/file_read.h"
#include "game/data/Card/SOData_CaedData.h"
#include "game/data/DataCheckRules.h"
#include "game/data/Enemy/SOData_EnemyData.h"
#include "game/data/GameLevel/SOData_GameLevelData.h"
#include "game/data/Hero/SOData_HeroData.h"
#include "game/data/Weapon/SOData_WeaponData.h"

namespace lh {
namespace {

/// Reads `f` the checker's way (every bad line reported) into `into`.
template <class Table, class Record>
void ReadFile(const DataFileText& f, CheckedFile<Record>& into, std::vector<CsvProblem>& out) {
  // `rows` stays empty and the row count 0, while the error kept in the report makes HasErrors
  // true.
  if (!f.readable) {
    // Kept in the file's report too, so that the rules of other files do not judge against it.
    into.report.file = f.name;
    into.report.problems.push_back(
        {CsvSeverity::Error, f.name, 0, -1,
         "cannot read the file" + (f.whyUnreadable.empty() ? std::string() : ": " + f.whyUnreadable)});
    out.push_back(into.report.problems.back());
    return;
  }
  into.report = Table::ReadRows(f.text, f.name, into.rows, CsvMode::ReadAll);
  // Copied, not moved: the rules still ask this report for errors and for the line of each row.
  out.insert(out.end(), into.report.problems.begin(), into.report.problems.end());
}

}  // namespace

std::size_t DataCheckResult::Count(CsvSeverity s) const {
  std::size_t n = 0;
  for (const CsvProblem& p : problems) n += p.severity == s;
  return n;
}

std::string DataCheckResult::Summary() const {
  std::string s = "cards " + std::to_string(cards) + ", heroes " + std::to_string(heroes) + ", weapons " +
                  std::to_string(weapons) + ", enemies " + std::to_string(enemies) + ", levels " +
                  std::to_string(levels) + " rows: ";
  std::size_t e = Count(CsvSeverity::Error), n = Count(CsvSeverity::Notice);
  if (e == 0 && n == 0) return s + "no problems";
  // The error count is printed even at zero, so a lone notice reads "0 errors, 1 notice".
  s += std::to_string(e) + (e == 1 ? " error" : " errors");
  if (n) s += ", " + std::to_string(n) + (n == 1 ? " notice" : " notices");
  return s;
}

DataCheckResult CheckDataTexts(const DataFileText& cardsFile, const DataFileText& heroesFile,
                               const DataFileText& weaponsFile, const DataFileText& enemiesFile,
                               const DataFileText& levelsFile) {
  DataCheckResult result;
  std::vector<CsvProblem>& out = result.problems;
  CheckedFiles f;
  ReadFile<SOData_CaedData>(cardsFile, f.cards, out);
  ReadFile<SOData_HeroData>(heroesFile, f.heroes, out);
  ReadFile<SOData_WeaponData>(weaponsFile, f.weapons, out);
  ReadFile<SOData_EnemyData>(enemiesFile, f.enemies, out);
  ReadFile<SOData_GameLevelData>(levelsFile, f.levels, out);
  // The count stops at the first bad line, so it can be smaller than `f.cards.rows.size()`, which
  // includes good rows after it.
  result.cards = f.cards.report.rows;
  result.heroes = f.heroes.report.rows;
  result.weapons = f.weapons.report.rows;
  result.enemies = f.enemies.report.rows;
  result.levels = f.levels.report.rows;

  CheckHeroes(f, out);
  CheckCards(f, out);
  CheckWeapons(f, out);
  CheckEnemies(f, out);
  CheckLevels(f, out);
  return result;
}

DataCheckResult CheckDataFolder(const std::filesystem::path& dir) {
  auto read = [&](std::string_view file) {
    DataFileText f;
    std::filesystem::path p = dir / std::string(file);
    f.name = p.string();
    // A failed read only clears the flag; ReadFile turns it into a problem, and the other files
    // are still checked.
    if (!eng::ReadWholeFile(p, eng::file_limits::kText, f.text, f.whyUnreadable)) f.readable = false;
    return f;
  };
  // The order in which these arguments are evaluated is unspecified; each read fills its own
  // DataFileText, so it does not matter.
  return CheckDataTexts(read(CardFile::kName), read(HeroFile::kName), read(WeaponFile::kName), read(EnemyFile::kName),
                        read(LevelFile::kName));
}

}  // namespace lh
