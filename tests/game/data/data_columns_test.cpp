// The column descriptions: the shipped files' headers name their columns, every number has a
// range that the data check holds it to, and the README's column tables are the ones the
// descriptions write.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/data/Card/CardData.h"
#include "game/data/DataCheck.h"
#include "game/data/DataReadme.h"
#include "game/data/Enemy/EnemyData.h"
#include "game/data/GameLevel/GameLevalData.h"
#include "game/data/Hero/HeroData.h"
#include "game/data/Weapon/WeaponData.h"
#include "game/data/data_test_util.h"

namespace lh {
namespace {

using ::testing::HasSubstr;

const std::filesystem::path kShipped = std::filesystem::path(LH_SOURCE_DIR) / "assets" / "data";

/// Runs `f.template operator()<File>()` for each of the five files.
template <class F>
void ForEachFile(F f) {
  // File can't be deduced from a call without arguments, so it is passed explicitly; the template
  // keyword is needed because the type of f is itself a parameter. A further table has to be added
  // here to be covered by the tests that use this.
  f.template operator()<CardFile>();
  f.template operator()<HeroFile>();
  f.template operator()<WeaponFile>();
  f.template operator()<EnemyFile>();
  f.template operator()<LevelFile>();
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(DataColumns, TheShippedHeadersNameTheDescribedColumns) {
  ForEachFile([]<class File>() {
    std::string names;
    for (const auto& c : File::kColumns) {
      if (!names.empty()) names += ',';
      names += c.name;
    }
    // Compares the whole line, so order and spelling count as well as presence. For levels.csv
    // this is the first of its two header lines.
    EXPECT_EQ(FirstLine(ReadFileText(kShipped / std::string(File::kName))), names) << File::kName;
  });
}

TEST(DataColumns, EveryNumberButAKeyHasARange) {
  ForEachFile([]<class File>() {
    for (std::size_t i = 0; i < File::kColumns.size(); ++i) {
      const auto& c = File::kColumns[i];
      const bool number =
          c.kind == ColumnKind::WholeNumber || c.kind == ColumnKind::Number || c.kind == ColumnKind::WholeNumberAsFloat;
      const bool key = static_cast<int>(i) == ColumnOf(File::kColumns, File::kKey);
      // Checks both directions: a number without a range fails, and so does a range on a text
      // column or on the key.
      EXPECT_EQ(c.range.has_value(), number && !key) << File::kName << " column " << i << " " << c.name;
    }
  });
}

// Each ranged column of the first row of each shipped file, set just past either end of its
// range, is an error at that line and column.
TEST(DataColumns, TheCheckHoldsEveryNumberToItsRange) {
  ForEachFile([]<class File>() {
    const std::string shipped = ReadFileText(kShipped / std::string(File::kName));
    // The first row's line, cut into fields.
    std::size_t start = 0;
    for (int h = 0; h < File::kHeaderLines; ++h) start = shipped.find('\n', start) + 1;
    // start and end enclose the first data row without its line break, so the rest of the file can
    // be put back unchanged around the altered row.
    const std::size_t end = shipped.find('\n', start);
    std::vector<std::string> fields;
    // Cuts at each comma, with end closing the last field. For "1,ab" with start 0 and end 4, the
    // fields are "1" and "ab"; then a becomes 5, past end, and the loop stops.
    for (std::size_t a = start, b; a <= end; a = b + 1) {
      b = std::min(shipped.find(',', a), end);
      fields.push_back(shipped.substr(a, b - a));
    }
    for (std::size_t i = 0; i < File::kColumns.size(); ++i) {
      const auto& range = File::kColumns[i].range;
      if (!range) continue;
      // An exclusive minimum is itself already outside the range; otherwise one less is. For a
      // minimum of 0 that gives 0 or -1. Steps of 1 keep a whole bound whole, so a whole-number
      // column rejects the value for its range and not for its form.
      const double below = range->aboveMin ? range->min : range->min - 1;
      for (double v : {below, range->max + 1}) {
        SCOPED_TRACE(std::string(File::kName) + " column " + std::to_string(i) + " = " + FormatColumnNumber(v));
        TempDir dir;
        CopyDataFolder(kShipped, dir.path());
        std::vector<std::string> row = fields;
        row[i] = FormatColumnNumber(v);
        std::string line;
        for (const std::string& f : row) {
          if (!line.empty()) line += ',';
          line += f;
        }
        // The lines before and after stay as they were, so the altered row is still at line
        // kHeaderLines + 1, where the search below expects it.
        WriteFileText(dir.path() / std::string(File::kName), shipped.substr(0, start) + line + shipped.substr(end));
        // (A minimum past the maximum's end also puts the pair out of order: a second error.)
        DataCheckResult r = CheckDataFolder(dir.path());
        // Picks out the problem at the altered field, since the value may cause others too. If
        // there is none, the ASSERT leaves only this call of the lambda, and the remaining files
        // are still tried.
        const CsvProblem* p = nullptr;
        for (const CsvProblem& q : r.problems)
          if (q.line == File::kHeaderLines + 1 && q.column == static_cast<int>(i)) p = &q;
        ASSERT_NE(p, nullptr) << r.Summary();
        EXPECT_EQ(p->severity, CsvSeverity::Error);
        EXPECT_THAT(p->message, HasSubstr(std::string(File::kColumns[i].name) + " is " + FormatColumnNumber(v)));
        EXPECT_THAT(p->message, HasSubstr(DescribeRange(*range)));
      }
    }
  });
}

TEST(DataColumns, AScoreThatWouldOverflowTheBattlesScoreIsAnError) {
  TempDir dir;
  CopyDataFolder(kShipped, dir.path());
  std::string text = ReadFileText(dir.path() / "enemies.csv");
  const std::string plain = "1,普通僵尸,100,10,1.5,0.05,16,18,24,10,";
  ASSERT_NE(text.find(plain), std::string::npos);
  // 2147483647 is the largest 32-bit int, so it still reads as a whole number and it is the range
  // that rejects it. Column 9 is the tenth field, counted from 0.
  text.replace(text.find(plain), plain.size(), "1,普通僵尸,100,10,1.5,0.05,16,18,24,2147483647,");
  WriteFileText(dir.path() / "enemies.csv", text);
  DataCheckResult r = CheckDataFolder(dir.path());
  ASSERT_EQ(r.Count(CsvSeverity::Error), 1u) << r.Summary();
  EXPECT_THAT(r.problems[0].ToString(), HasSubstr("enemies.csv:2: column 9: score is "));
  EXPECT_THAT(r.problems[0].message, HasSubstr("it must be from 0 to 10000"));
}

TEST(DataReadme, TheCommittedColumnTablesAreTheGeneratedOnes) {
  const std::string readme = ReadFileText(kShipped / "README.md");
  std::vector<std::string> missing;
  // Rewriting must reproduce the committed README exactly, so a changed column description fails
  // here until the tables are generated again.
  const std::string written = WriteColumnTables(readme, &missing);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
  EXPECT_EQ(written, readme) << "run: build/release/lawnheroes data-readme";
}

TEST(DataReadme, TablesAreRewrittenInPlaceAndMissingPlacesNamed) {
  const std::string readme =
      "# Data\n\nCards:\n\n<!-- columns of cards.csv: stale -->\n| old |\n<!-- end of columns -->\n\nAfter.\n";
  std::vector<std::string> missing;
  const std::string written = WriteColumnTables(readme, &missing);
  EXPECT_EQ(missing, (std::vector<std::string>{"heroes.csv", "weapons.csv", "enemies.csv", "levels.csv"}));
  EXPECT_THAT(written, HasSubstr("Cards:\n\n<!-- columns of cards.csv: written from the description in "
                                 "src/game/data/Card/CardData.h"));
  EXPECT_THAT(written, HasSubstr("| 2 | `costSunValue` | whole number | sun paid when the card is used"));
  EXPECT_THAT(written, HasSubstr("| sun | 0 to 9999999 | 25 – 300 |\n"));
  EXPECT_THAT(written, ::testing::Not(HasSubstr("| old |")));
  EXPECT_THAT(written, ::testing::EndsWith("<!-- end of columns -->\n\nAfter.\n"));
  // A second pass over its own output changes nothing, so the markers it writes must be recognised
  // again as a place to fill.
  EXPECT_EQ(WriteColumnTables(written), written);
}

}  // namespace
}  // namespace lh
