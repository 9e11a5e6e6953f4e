// The shipped tables pass the data check and make a rising difficulty; broken copies are
// reported with file and line, including the problems between tables.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "game/data/DataCheck.h"
#include "game/data/GameLevel/SOData_GameLevelData.h"
#include "game/data/data_test_util.h"

namespace lh {
namespace {

using ::testing::HasSubstr;

// Holds the five shipped tables. Tests that damage a table do it in a temporary copy, so these
// files are only read.
const std::filesystem::path kShipped = std::filesystem::path(LH_SOURCE_DIR) / "assets" / "data";

std::string Problems(const DataCheckResult& r) {
  std::string s;
  for (const CsvProblem& p : r.problems) s += p.ToString() + "\n";
  return s;
}

TEST(ShippedData, PassesTheCheckWithoutAnyProblem) {
  DataCheckResult r = CheckDataFolder(kShipped);
  EXPECT_TRUE(r.problems.empty()) << Problems(r);
  EXPECT_EQ(r.cards, 11u);
  EXPECT_EQ(r.heroes, 5u);
  EXPECT_EQ(r.weapons, 9u);
  EXPECT_EQ(r.enemies, 7u);
  // The other tables need exact counts, waves only a lower bound: more can be added without
  // changing this test, and the summary below takes its number from r.levels.
  EXPECT_GE(r.levels, 15u);
  EXPECT_EQ(r.Summary(),
            "cards 11, heroes 5, weapons 9, enemies 7, levels " + std::to_string(r.levels) + " rows: no problems");
}

TEST(ShippedData, WavesGetHarder) {
  std::vector<GameLevalData> w;
  auto report = SOData_GameLevelData::ReadRows(ReadFileText(kShipped / "levels.csv"), "levels.csv", w);
  ASSERT_FALSE(report.HasErrors());
  ASSERT_GE(w.size(), 15u);
  // Estimates a wave's enemies as its total times the middle of the group sizes. maxGenratedNumber
  // is exclusive, hence the - 1, and std::max keeps hi from falling below the minimum when both
  // are equal. For a total of 10, minimum 1 and maximum 3, hi is 2 and the result is 10 * 3 / 2.0
  // = 15.
  auto enemies = [](const GameLevalData& l) {
    int hi = std::max(l.minGenratedNumber, l.maxGenratedNumber - 1);
    return l.totalGenratedNumber * (l.minGenratedNumber + hi) / 2.0;
  };
  auto heavy = [](const GameLevalData& l) { return l.enemyType_TT + l.enemyType_GLQ + l.enemyType_JR; };
  // Starts at 1 because each wave is held against the one before it. The comparisons allow
  // equality, so a value may stay level for several waves; only a step in the easier direction
  // fails.
  for (std::size_t i = 1; i < w.size(); ++i) {
    SCOPED_TRACE("wave " + std::to_string(w[i].name));
    EXPECT_EQ(w[i].name, static_cast<int>(i + 1));
    EXPECT_GE(w[i].totalGenratedNumber, w[i - 1].totalGenratedNumber);
    EXPECT_GE(enemies(w[i]), enemies(w[i - 1]));
    EXPECT_LE(w[i].maxTime, w[i - 1].maxTime);
    EXPECT_LE(w[i].waiteTime, w[i - 1].waiteTime);
    EXPECT_GE(w[i].generateProbability_HaveWeapon, w[i - 1].generateProbability_HaveWeapon);
    EXPECT_GE(heavy(w[i]), heavy(w[i - 1]));
  }
  // A gentle start: single plain zombies, no blades, a long first quiet time.
  EXPECT_EQ(w[0].enemyType_PT, 100);
  EXPECT_FALSE(w[0].isHaveWeaponEnemy);
  EXPECT_GE(w[0].waiteTime, 15);
  // Holds when the middle of the group sizes is 1, as with minimum 1 and maximum 2, where hi is 1.
  EXPECT_EQ(enemies(w[0]), w[0].totalGenratedNumber);
  // A hard end: many more enemies, most of them armed, giants among them.
  EXPECT_GE(enemies(w.back()), 10 * enemies(w[0]));
  EXPECT_TRUE(w.back().isHaveWeaponEnemy);
  EXPECT_GT(w.back().enemyType_JR, 0);
}

// One edit to a copy of the tables and a problem it must cause. The expected text starts at the
// file name because the test puts the temporary folder in front of it.
struct BrokenCase {
  const char* label;
  const char* file;
  // Only the first occurrence of from is replaced, so it needs enough context to hit the intended
  // spot: "\n3,3," with its leading line break matches only at the start of a line.
  std::string from, to;
  // Expected in the output: the problem as printed.
  const char* expected;
};
std::ostream& operator<<(std::ostream& os, const BrokenCase& c) { return os << c.label; }

class BrokenCopy : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCopy, IsReportedWithFileAndLine) {
  const BrokenCase& c = GetParam();
  TempDir dir;
  CopyDataFolder(kShipped, dir.path());
  std::filesystem::path file = dir.path() / c.file;
  std::string text = ReadFileText(file);
  std::size_t at = text.find(c.from);
  // Stops the case if the shipped table no longer contains the text; otherwise replace would throw
  // on npos.
  ASSERT_NE(at, std::string::npos) << c.from;
  text.replace(at, c.from.size(), c.to);
  WriteFileText(file, text);

  DataCheckResult r = CheckDataFolder(dir.path());
  EXPECT_FALSE(r.ok());
  // Joining an empty name adds the trailing separator, so prefix plus "weapons.csv:8: ..." is the
  // full path as the check prints it.
  std::string prefix = (dir.path() / "").string();
  std::string out = Problems(r);
  // A substring is enough, since one edit can cause several problems: renaming 巨人僵尸 gives both an
  // unknown name and a kind without a row, and two cases below look for one each.
  EXPECT_THAT(out, HasSubstr(prefix + c.expected)) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Problems, BrokenCopy,
    ::testing::Values(BrokenCase{"bad weapon name", "weapons.csv", "7,weapon_火炮炸开", "7,weapon_Melee_剑",
                                 "weapons.csv:8: column 1: 'weapon_Melee_剑' is not a WeaponType"},
                      BrokenCase{"missing weapon row", "weapons.csv", "7,weapon_火炮炸开", "7,3",
                                 "weapons.csv: no row for weapon_火炮炸开"},
                      BrokenCase{"undeclared weapon number", "weapons.csv", "7,weapon_火炮炸开", "7,12",
                                 "weapons.csv:8: column 1: 12 is not a declared WeaponType"},
                      BrokenCase{"card without hero row", "heroes.csv", "HeroCard_胡桃,", "HeroCard_胡桃2,",
                                 "cards.csv:4: column 1: card 'HeroCard_胡桃' has no hero row"},
                      BrokenCase{"duplicate card", "cards.csv", "HeroCard_天海,", "HeroCard_白泽,",
                                 "cards.csv:3: column 1: duplicate card name (first at line 2)"},
                      BrokenCase{"unknown enemy name", "enemies.csv", "巨人僵尸", "大僵尸",
                                 "enemies.csv:8: column 1: no enemy template uses the name '大僵尸'"},
                      BrokenCase{"enemy kind without row", "enemies.csv", "巨人僵尸", "大僵尸",
                                 "enemies.csv: no row for '巨人僵尸'"},
                      BrokenCase{"group bigger than the lawn", "levels.csv", "16,16,16,4,7,4,6,", "16,16,16,4,7,4,7,",
                                 "levels.csv:18: column 6: groups of up to 6 enemies do not fit the 5 rows"},
                      BrokenCase{"all weights zero", "levels.csv", "5,8,100,0,0,0,0,0,0", "5,8,0,0,0,0,0,0,0",
                                 "levels.csv:3: column 14: all seven enemy weights are 0"},
                      BrokenCase{"wave missing", "levels.csv", "\n3,3,", "\n3,30,", "levels.csv: no row for wave 3"},
                      BrokenCase{"sun interval 3.5", "levels.csv", ",1,65,9,12,", ",1,65,9.5,12,",
                                 "levels.csv:18: column 12: '9.5' is not a whole number for minGenerateSun"},
                      BrokenCase{"empty line inside", "heroes.csv", "\n3,", "\n\n3,", "heroes.csv:4: empty line"},
                      BrokenCase{"short line", "enemies.csv", ",100,10,1.5,0.05,16,18,24,10,20,50", ",100,10,1.5",
                                 "enemies.csv:2: column 5: missing changeSpeed"}));

TEST(DataCheck, EveryBadLineIsReportedAndTheGamesRowsCounted) {
  TempDir dir;
  CopyDataFolder(kShipped, dir.path());
  std::string text = ReadFileText(dir.path() / "heroes.csv");
  text.replace(text.find(",400,"), 5, ",four hundred,");
  text.replace(text.find(",240,"), 5, ",,");
  text += "\n";  // a final line break stays a notice
  WriteFileText(dir.path() / "heroes.csv", text);
  DataCheckResult r = CheckDataFolder(dir.path());
  ASSERT_EQ(r.Count(CsvSeverity::Error), 2u) << Problems(r);
  EXPECT_EQ(r.Count(CsvSeverity::Notice), 1u);
  EXPECT_EQ(r.problems[0].line, 2);
  EXPECT_EQ(r.problems[1].line, 6);
  EXPECT_EQ(r.heroes, 0u);  // the game stops at line 2
  EXPECT_THAT(r.Summary(), HasSubstr("heroes 0,"));
  EXPECT_THAT(r.Summary(), HasSubstr(": 2 errors, 1 notice"));
}

TEST(DataCheck, MissingFilesAreErrors) {
  TempDir dir;
  CopyDataFolder(kShipped, dir.path());
  std::filesystem::remove(dir.path() / "cards.csv");
  DataCheckResult r = CheckDataFolder(dir.path());
  EXPECT_FALSE(r.ok());
  EXPECT_THAT(Problems(r), HasSubstr((dir.path() / "cards.csv").string() + ": cannot read the file"));
  // With no cards there is nothing to cross-check against the heroes; nothing else is wrong.
  EXPECT_EQ(r.Count(CsvSeverity::Error), 1u) << Problems(r);
}

// A file that gives no rows reads "successfully" into nothing: in play every card would cost 0 and
// cool down at once. Each is one error naming the file; nothing blocks or reads without end.
TEST(DataCheck, AFileWithoutRowsOrThatIsNoFileIsAnError) {
  struct Damage {
    const char* what;
    void (*make)(const std::filesystem::path& file);
    const char* expected;
  };
  // Entries that put something else in the file's place remove it first, since mkfifo and
  // create_symlink fail on an existing name. 17u << 20 bytes is 17 MiB, just over the 16 MiB
  // limit.
  const Damage damages[] = {
      {"empty", [](const std::filesystem::path& f) { WriteFileText(f, ""); }, "the file is empty"},
      {"blank", [](const std::filesystem::path& f) { WriteFileText(f, "  \n"); }, "the file is empty"},
      {"header only",
       [](const std::filesystem::path& f) {
         std::string text = ReadFileText(f);
         // levels.csv has two header lines, so its search starts after the first line break and
         // finds the second. With "a\nb\nc" that is index 3, and end + 1 keeps "a\nb\n".
         std::size_t end = text.find('\n', f.filename() == "levels.csv" ? text.find('\n') + 1 : 0);
         WriteFileText(f, text.substr(0, end + 1));
       },
       "no rows after the header"},
      {"a folder",
       [](const std::filesystem::path& f) { std::filesystem::remove(f), std::filesystem::create_directory(f); },
       "cannot read the file: it is a folder"},
      {"a FIFO", [](const std::filesystem::path& f) { std::filesystem::remove(f), mkfifo(f.c_str(), 0644); },
       "cannot read the file: it is a FIFO"},
      {"a link to /dev/zero",
       [](const std::filesystem::path& f) {
         std::filesystem::remove(f), std::filesystem::create_symlink("/dev/zero", f);
       },
       "cannot read the file: it is a character device"},
      {"larger than any table", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 17u << 20); },
       "cannot read the file: it is larger than 16 MiB"},
  };
  for (const char* file : {"cards.csv", "heroes.csv", "weapons.csv", "enemies.csv", "levels.csv"})
    for (const Damage& d : damages) {
      SCOPED_TRACE(std::string(file) + " " + d.what);
      TempDir dir;
      CopyDataFolder(kShipped, dir.path());
      d.make(dir.path() / file);
      DataCheckResult r = CheckDataFolder(dir.path());
      EXPECT_FALSE(r.ok());
      // Exactly one error means the loss isn't reported again by the checks between tables: an
      // emptied heroes.csv must not also list cards without hero rows.
      EXPECT_EQ(r.Count(CsvSeverity::Error), 1u) << Problems(r);
      EXPECT_THAT(Problems(r), HasSubstr((dir.path() / file).string() + ": " + d.expected));
    }
}

}  // namespace
}  // namespace lh
