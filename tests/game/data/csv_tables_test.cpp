// The CSV format of the five tables: lines, headers, fields, numbers, flags, weapon names, and
// what a bad line leaves in the table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/text_asset.h"
#include "game/data/Card/SOData_CaedData.h"
#include "game/data/Enemy/SOData_EnemyData.h"
#include "game/data/GameLevel/SOData_GameLevelData.h"
#include "game/data/Hero/SOData_HeroData.h"
#include "game/data/Weapon/SOData_WeaponData.h"

namespace lh {
namespace {

using ::testing::HasSubstr;

// Selects the table for Read, so that a single list of cases can cover five readers with different
// row types.
enum class Table { Cards, Heroes, Weapons, Enemies, Levels };

// Reads `text` as the given table, returning the report and the number of rows appended.
std::pair<CsvReport, std::size_t> Read(Table t, const std::string& text, const std::string& file = "t.csv") {
  // Each ReadRows fills a vector of its own row type, so the rows are dropped here and only their
  // number is returned. Tests that look at field values call ReadRows directly.
  switch (t) {
    case Table::Cards: {
      std::vector<CardData> rows;
      auto r = SOData_CaedData::ReadRows(text, file, rows);
      return {r, rows.size()};
    }
    case Table::Heroes: {
      std::vector<HeroData> rows;
      auto r = SOData_HeroData::ReadRows(text, file, rows);
      return {r, rows.size()};
    }
    case Table::Weapons: {
      std::vector<WeaponData> rows;
      auto r = SOData_WeaponData::ReadRows(text, file, rows);
      return {r, rows.size()};
    }
    case Table::Enemies: {
      std::vector<EnemyData> rows;
      auto r = SOData_EnemyData::ReadRows(text, file, rows);
      return {r, rows.size()};
    }
    case Table::Levels: {
      std::vector<GameLevalData> rows;
      auto r = SOData_GameLevelData::ReadRows(text, file, rows);
      return {r, rows.size()};
    }
  }
  // Reached only with a value outside the enumerators, since every case above returns.
  return {};
}

const std::string kLevelHead = "id,name,...\n说明\n";
// A level row with `col12` in column 12 and `col10` in column 10.
std::string LevelRow(int wave, const std::string& col10 = "1", const std::string& col12 = "5") {
  // Columns are counted from 0 and there are 21. The wave number fills both id and name, columns 7
  // and 8 are free text, and columns 14 to 20 are the enemy weights, here 100 followed by six
  // zeros.
  return std::to_string(wave) + "," + std::to_string(wave) + ",3,4,6,1,3,note,x,10," + col10 + ",20," + col12 +
         ",8,100,0,0,0,0,0,0";
}

// One input text with the outcome expected from it. Lines count from 1 and include the header,
// columns count from 0: in a card row id is column 0 and cd is column 3.
struct CsvCase {
  const char* label;
  Table table;
  std::string text;
  std::size_t rows;
  // The one problem of its severity expected (line -1: no problem at all; 0: the whole file).
  int line = -1;
  // Stays -1 when the problem concerns a whole line or the whole file, such as an empty line,
  // rather than one field.
  int column = -1;
  const char* message = "";
  CsvSeverity severity = CsvSeverity::Error;
};

// GoogleTest prints a parameter through this operator, so a failing case is named by its label
// instead of a dump of its bytes.
std::ostream& operator<<(std::ostream& os, const CsvCase& c) { return os << c.label; }

class CsvCases : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvCases, RowsAndProblem) {
  const CsvCase& c = GetParam();
  auto [report, appended] = Read(c.table, c.text);
  // The default mode stops at the first bad line, so the rows appended and the rows the report
  // counts must agree. In ReadAll mode the two can differ.
  EXPECT_EQ(appended, c.rows);
  EXPECT_EQ(report.rows, c.rows);
  if (c.line < 0) {
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(report.problems.empty()) << report.problems.front().ToString();
    return;
  }
  // This has to be an ASSERT: it guarantees that find_if below finds an entry, so the end iterator
  // is not dereferenced. Problems of the other severity are not counted.
  ASSERT_EQ(report.Count(c.severity), 1u);
  const CsvProblem& p =
      *std::find_if(report.problems.begin(), report.problems.end(), [&](auto& q) { return q.severity == c.severity; });
  EXPECT_EQ(p.severity, c.severity);
  EXPECT_EQ(p.line, c.line);
  EXPECT_EQ(p.column, c.column);
  EXPECT_THAT(p.message, HasSubstr(c.message));
}

INSTANTIATE_TEST_SUITE_P(
    Format, CsvCases,
    ::testing::Values(
        // A table without rows is an error of the whole file: every card would cost 0.
        CsvCase{"empty text", Table::Cards, "", 0, 0, -1, "the file is empty"},
        CsvCase{"header only", Table::Cards, "id,name,costSunValue,cd", 0, 0, -1, "no rows after the header line"},
        CsvCase{"header and line break", Table::Cards, "id,name,costSunValue,cd\n", 0, 0, -1,
                "no rows after the header"},
        CsvCase{"rows and one line break", Table::Cards, "h\n1,A,50,7\n", 1, 3, -1,
                "ends with an empty line; all rows read", CsvSeverity::Notice},
        CsvCase{"rows and final line break", Table::Cards, "h\n1,A,50,7\n2,B,75,7.5\n", 2, 4, -1,
                "ends with an empty line", CsvSeverity::Notice},
        CsvCase{"crlf and final line break", Table::Cards, "h\r\n1,A,50,7\r\n2,B,75,7.5\r\n", 2, 4, -1,
                "ends with an empty line", CsvSeverity::Notice},
        CsvCase{"empty line before the end", Table::Cards, "h\n1,A,50,7\n\n3,C,1,1", 1, 3, -1, "empty line"},
        CsvCase{"two final line breaks", Table::Cards, "h\n1,A,50,7\n\n", 1, 3, -1, "empty line"},
        CsvCase{"short line", Table::Cards, "h\n1,A,50,7\n2,B,50\n3,C,1,1", 1, 3, 3, "missing cd"},
        CsvCase{"extra fields ignored", Table::Cards, "h\n1,A,50,7,extra,,", 1},
        CsvCase{"word in an int column", Table::Cards, "h\n1,A,cheap,7", 0, 2, 2,
                "'cheap' is not a whole number for costSunValue"},
        CsvCase{"fraction in an int column", Table::Cards, "h\n1,A,7.5,7", 0, 2, 2, "'7.5' is not a whole number"},
        CsvCase{"empty number field", Table::Cards, "h\n1,A,50,", 0, 2, 3, "'' is not a number for cd"},
        CsvCase{"spaces and exponent", Table::Cards, "h\n1,A, +50 ,\t1e1 \r", 1},
        CsvCase{"int out of range", Table::Heroes, "h\n1,H,99999999999,1,1,1,1,1,1", 0, 2, 2,
                "is out of range for health"},
        CsvCase{"word in a float column", Table::Heroes, "h\n1,H,100,10,abc,1,1,1,1", 0, 2, 4,
                "'abc' is not a number for skillValue"},
        CsvCase{"nan is no number", Table::Heroes, "h\n1,H,100,10,nan,1,1,1,1", 0, 2, 4, "'nan' is not a number"},
        CsvCase{"weapon by name", Table::Weapons, "h\n1,weapon_LongRange_火铳,火铳,20,9,12", 1},
        CsvCase{"weapon by number and spaces", Table::Weapons, "h\n1, 4 ,火铳,20,9,12\n2,\tweapon_火炮炸开\r,x,1,1,1",
                2},
        CsvCase{"weapon name case matters", Table::Weapons, "h\n1,Weapon_melee_拳,拳,20,1,0", 0, 2, 1,
                "'Weapon_melee_拳' is not a WeaponType"},
        CsvCase{"enemy line one field short", Table::Enemies, "h\n1,普通僵尸,100,10,1.5,0.05,16,18,24,10,20", 0, 2, 11,
                "missing weaponHealth (the line has 11 fields, 12 needed)"},
        CsvCase{"levels need two header lines", Table::Levels, "id,name\n" + LevelRow(1), 0, 0, -1,
                "no rows after the header lines"},
        CsvCase{"levels", Table::Levels, kLevelHead + LevelRow(1) + "\n" + LevelRow(2), 2},
        CsvCase{"3.5 in column 12", Table::Levels, kLevelHead + LevelRow(1) + "\n" + LevelRow(2, "1", "3.5"), 1, 4, 12,
                "'3.5' is not a whole number for minGenerateSun"},
        CsvCase{"level line too short", Table::Levels, kLevelHead + "1,1,3,4,6,1,3", 0, 3, 7, "missing (the line"}));

TEST(CsvFormat, ReportNamesFileLineColumnAndValue) {
  std::string text = "id,weaponType,name,attack,attackRange,moveSpeed\n";
  for (int i = 1; i <= 5; ++i) text += std::to_string(i) + ",weapon_Melee_拳,拳,20,1,0\n";
  text += "6,weapon_Melee_剑,剑,20,1,0\n7,weapon_Melee_拳,拳,20,1,0";
  auto [report, rows] = Read(Table::Weapons, text, "weapons.csv");
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(report.problems[0].ToString(), "weapons.csv:7: column 1: 'weapon_Melee_剑' is not a WeaponType");
  EXPECT_EQ(rows, 5u);  // the rows above the bad line stay; the one below is not read
}

TEST(CsvFormat, ReadAllModeReportsEveryBadLineAndKeepsCountingTheGamesRows) {
  std::vector<CardData> rows;
  auto r = SOData_CaedData::ReadRows("h\n1,A,1,1\n2,B,x,1\n3,C,1,1\n4,D,1\n5,E,1,1", "c.csv", rows, CsvMode::ReadAll);
  ASSERT_EQ(r.problems.size(), 2u);
  EXPECT_EQ(r.problems[0].line, 3);
  EXPECT_EQ(r.problems[1].line, 5);
  EXPECT_EQ(rows.size(), 3u);
  EXPECT_EQ(r.rows, 1u);  // what the game would keep
  // Gives the file line of each appended row, so a row can still be traced to its source after bad
  // lines have been skipped.
  EXPECT_EQ(r.rowLines, (std::vector<int>{2, 4, 6}));
}

TEST(CsvFormat, CrlfLinesReadLikeLfLines) {
  std::string lf = "h\n1,A,50,7\n 2 ,B ,75,7.5";
  // Besides the CRLF breaks this text ends with one, which must not add a third row. The carriage
  // return must not reach the stored values either.
  std::string crlf = "h\r\n1,A,50,7\r\n 2 ,B ,75,7.5\r\n";
  std::vector<CardData> a, b;
  SOData_CaedData::ReadRows(lf, "a", a);
  SOData_CaedData::ReadRows(crlf, "b", b);
  ASSERT_EQ(a.size(), 2u);
  ASSERT_EQ(b.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(a[i].id, b[i].id);
    EXPECT_EQ(a[i].name, b[i].name);
    EXPECT_EQ(a[i].costSunValue, b[i].costSunValue);
    EXPECT_EQ(a[i].cd, b[i].cd);
  }
  // Text fields keep their spaces while number fields are trimmed, so a stray space in a name
  // becomes part of the name and an exact lookup will miss it.
  EXPECT_EQ(a[1].id, " 2 ");  // text is kept verbatim
  EXPECT_EQ(a[1].name, "B ");
  EXPECT_FLOAT_EQ(b[1].cd, 7.5f);

  std::vector<GameLevalData> levels;
  SOData_GameLevelData::ReadRows("h1\r\nh2\r\n" + LevelRow(1) + "\r\n", "l", levels);
  ASSERT_EQ(levels.size(), 1u);
  // enemyType_JR is the last column, the one next to the line's carriage return, so it shows
  // whether the line end disturbs the number.
  EXPECT_FLOAT_EQ(levels[0].enemyType_JR, 0);
  EXPECT_TRUE(levels[0].isHaveWeaponEnemy);
}

TEST(CsvFormat, OnlyALoneOneIsTrue) {
  struct FlagCase {
    const char* text;
    bool value;
    bool notice;
  };
  // Flags are compared without trimming, unlike numbers: "1 " and "01" are false. "0" and an empty
  // field are false silently, and the other texts here are false with a notice.
  const FlagCase cases[] = {{"1", true, false},    {"0", false, false}, {"", false, false},
                            {"yes", false, true},  {"1 ", false, true}, {" 1", false, true},
                            {"true", false, true}, {"01", false, true}, {"1.0", false, true}};
  for (const FlagCase& c : cases) {
    std::vector<GameLevalData> rows;
    auto r = SOData_GameLevelData::ReadRows(kLevelHead + LevelRow(1, c.text), "l", rows);
    // An odd flag does not reject its row. The row is kept with the flag false, and the notice
    // points at column 10.
    ASSERT_EQ(rows.size(), 1u) << c.text;
    EXPECT_EQ(rows[0].isHaveWeaponEnemy, c.value) << "'" << c.text << "'";
    EXPECT_EQ(r.problems.size(), c.notice ? 1u : 0u) << c.text;
    if (c.notice) {
      EXPECT_EQ(r.problems[0].severity, CsvSeverity::Notice);
      EXPECT_EQ(r.problems[0].column, 10);
    }
  }
}

TEST(CsvFormat, LevelColumnsLandInTheirFields) {
  std::vector<GameLevalData> rows;
  auto r = SOData_GameLevelData::ReadRows(
      kLevelHead + "w7,7,12,2.5,4.5,2,4,anything,at all,9.5,1,35,6,10,1,2,3,4,5,6,7", "l", rows);
  ASSERT_TRUE(r.problems.empty());
  ASSERT_EQ(rows.size(), 1u);
  const GameLevalData& d = rows[0];
  // The id is text and may be anything, while name is the wave as a number; level lookups go by
  // name.
  EXPECT_EQ(d.id, "w7");
  EXPECT_EQ(d.name, 7);
  EXPECT_EQ(d.totalGenratedNumber, 12);
  EXPECT_FLOAT_EQ(d.minTime, 2.5f);
  EXPECT_FLOAT_EQ(d.maxTime, 4.5f);
  EXPECT_EQ(d.minGenratedNumber, 2);
  EXPECT_EQ(d.maxGenratedNumber, 4);
  EXPECT_FLOAT_EQ(d.waiteTime, 9.5f);
  EXPECT_TRUE(d.isHaveWeaponEnemy);
  EXPECT_FLOAT_EQ(d.generateProbability_HaveWeapon, 35);
  EXPECT_FLOAT_EQ(d.minGenerateSun, 6);
  EXPECT_FLOAT_EQ(d.maxGenerateSun, 10);
  // Listed in column order: column 14 + i holds the value i + 1, so the loop catches two weights
  // that have changed places.
  const float w[] = {d.enemyType_PT, d.enemyType_WB,  d.enemyType_DD, d.enemyType_TT,
                     d.enemyType_CG, d.enemyType_GLQ, d.enemyType_JR};
  for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(w[i], static_cast<float>(i + 1));
}

TEST(CsvNumbers, IntegersAndFloats) {
  struct IntCase {
    const char* text;
    NumberParse result;
    std::int32_t value;
  };
  // Spaces and a carriage return around the number are allowed, inside it they are not. One sign
  // is accepted and leading zeros stay decimal. Digits beyond the 32-bit range are OutOfRange
  // rather than Malformed, however many there are.
  const IntCase ints[] = {{"42", NumberParse::Ok, 42},
                          {" -7 \r", NumberParse::Ok, -7},
                          {"+0", NumberParse::Ok, 0},
                          {"007", NumberParse::Ok, 7},
                          {"2147483647", NumberParse::Ok, 2147483647},
                          {"-2147483648", NumberParse::Ok, INT32_MIN},
                          {"2147483648", NumberParse::OutOfRange, 0},
                          {"-99999999999999999999999", NumberParse::OutOfRange, 0},
                          {"1.0", NumberParse::Malformed, 0},
                          {"", NumberParse::Malformed, 0},
                          {"-", NumberParse::Malformed, 0},
                          {"0x1", NumberParse::Malformed, 0},
                          {"1 2", NumberParse::Malformed, 0},
                          {"+-1", NumberParse::Malformed, 0}};
  for (const IntCase& c : ints) {
    std::int32_t v = 0;
    EXPECT_EQ(ParseCsvInt(c.text, v), c.result) << c.text;
    // The output is compared only after Ok; what v holds after a failed parse is left open, so
    // callers must look at the result first.
    if (c.result == NumberParse::Ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  struct FloatCase {
    const char* text;
    NumberParse result;
    float value;
  };
  // Too small and too large differ: 1e-400 becomes 0 and is Ok, while 1e39 is OutOfRange although
  // a double could hold it. Words such as nan and inf and hexadecimal, which the C library's
  // strtof accepts, are Malformed here.
  const FloatCase floats[] = {
      {"1.5", NumberParse::Ok, 1.5f},       {" -2\r", NumberParse::Ok, -2},       {"+3", NumberParse::Ok, 3},
      {".5", NumberParse::Ok, 0.5f},        {"5.", NumberParse::Ok, 5},           {"1e3", NumberParse::Ok, 1000},
      {"1E-2", NumberParse::Ok, 0.01f},     {"-0.000", NumberParse::Ok, 0},       {"1e-400", NumberParse::Ok, 0},
      {"3.4e38", NumberParse::Ok, 3.4e38f}, {"1e39", NumberParse::OutOfRange, 0}, {"1e400", NumberParse::OutOfRange, 0},
      {"nan", NumberParse::Malformed, 0},   {"inf", NumberParse::Malformed, 0},   {"0x10", NumberParse::Malformed, 0},
      {"1,5", NumberParse::Malformed, 0},   {".", NumberParse::Malformed, 0},     {"1e", NumberParse::Malformed, 0},
      {"1e+", NumberParse::Malformed, 0},   {"1.2.3", NumberParse::Malformed, 0}, {"", NumberParse::Malformed, 0}};
  for (const FloatCase& c : floats) {
    // Starting from -1 shows up a parser that reports Ok without writing, which a start value of 0
    // would hide in the cases expecting 0.
    float v = -1;
    EXPECT_EQ(ParseCsvFloat(c.text, v), c.result) << c.text;
    if (c.result == NumberParse::Ok) {
      EXPECT_FLOAT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(CsvNumbers, BadValuesAreQuotedSafely) {
  EXPECT_EQ(QuoteField("a\rb\x01"), "'a\\rb\\x01'");
  std::string longText(60, 'x');
  // Long values are cut to 40 bytes, and the dots go inside the closing quote.
  EXPECT_EQ(QuoteField(longText), "'" + std::string(40, 'x') + "...'");
  std::string chinese;
  for (int i = 0; i < 20; ++i) chinese += "僵";  // 3 bytes each: never cut inside a character
  // The 20 characters take 60 bytes. The limit of 40 falls inside the fourteenth, so the cut moves
  // back to 39 bytes, which is 13 whole characters.
  std::string q = QuoteField(chinese);
  EXPECT_EQ(q, "'" + chinese.substr(0, 39) + "...'");
}

// ---- tables: rebuild, lookups, detached assets ----

TEST(DataTables, LookupsTakeTheFirstMatchInFileOrder) {
  eng::TextAsset text;
  text.SetText("h\n1,HeroCard_天海,100,7.5\n2,HeroCard_天海,999,1\n3,HeroCard_白泽,50,7.5", "cards.csv");
  SOData_CaedData cards;
  // SetDataFile takes the asset's address, so the asset is declared before the table and outlives
  // it. The rows are filled by OnValidate, not by attaching the file.
  cards.SetDataFile(&text);
  cards.OnValidate();
  ASSERT_EQ(cards.cardDatas.size(), 3u);
  ASSERT_NE(cards.Find("HeroCard_天海"), nullptr);
  EXPECT_EQ(cards.Find("HeroCard_天海")->costSunValue, 100);
  EXPECT_EQ(cards.Find("HeroCard_天海")->id, "1");
  EXPECT_EQ(cards.Find("herocard_天海"), nullptr);  // exact comparison
  EXPECT_EQ(cards.Find("HeroCard_天海 "), nullptr);

  eng::TextAsset weaponsText;
  // The type may be given by number or by name, and 4 is weapon_LongRange_火铳. Both rows therefore
  // have the same type, and the first, "a", must be found.
  weaponsText.SetText("h\n1,4,a,10,9,12\n2,weapon_LongRange_火铳,b,20,9,12", "weapons.csv");
  SOData_WeaponData weapons;
  weapons.SetDataFile(&weaponsText);
  weapons.OnValidate();
  ASSERT_NE(weapons.Find(WeaponType::weapon_LongRange_火铳), nullptr);
  EXPECT_EQ(weapons.Find(WeaponType::weapon_LongRange_火铳)->name, "a");
  EXPECT_EQ(weapons.Find(WeaponType::weapon_Melee_拳), nullptr);

  eng::TextAsset levelsText;
  // Wave 2 comes before wave 1 here, so a lookup by position instead of by the name column would
  // return the wrong row.
  levelsText.SetText(kLevelHead + LevelRow(2) + "\n" + LevelRow(1), "levels.csv");
  SOData_GameLevelData levels;
  levels.SetDataFile(&levelsText);
  levels.OnValidate();
  ASSERT_NE(levels.Find(1), nullptr);
  EXPECT_EQ(levels.Find(1)->id, "1");
  EXPECT_EQ(levels.Find(3), nullptr);
}

TEST(DataTables, DetachedAssetLeavesTheRows) {
  eng::TextAsset text;
  text.SetText("h\n1,普通僵尸,100,10,1.5,0.05,16,18,24,10,20,50", "enemies.csv");
  SOData_EnemyData enemies;
  // Without an asset Rebuild returns an empty optional instead of a report, so callers must check
  // it before use.
  EXPECT_FALSE(enemies.Rebuild().has_value());  // nothing attached yet: nothing happens
  enemies.SetDataFile(&text);
  enemies.OnValidate();
  ASSERT_EQ(enemies.enemyDatas.size(), 1u);
  enemies.SetDataFile(nullptr);
  // Validating without an asset must not clear the table: the rows read earlier stay and can still
  // be looked up.
  enemies.OnValidate();
  ASSERT_EQ(enemies.enemyDatas.size(), 1u);
  EXPECT_EQ(enemies.Find("普通僵尸")->health, 100);
  EXPECT_FLOAT_EQ(enemies.Find("普通僵尸")->attack_阔刀, 24);
}

TEST(DataTables, FailedRebuildKeepsTheRowsBeforeTheBadLineAndLogsIt) {
  eng::TextAsset text;
  text.SetText("h\n1,HeroCard_天海,400,20,0.5,1.2,0.8,8,25\n2,HeroCard_白泽,200,8,0,0.8,1,6,15", "heroes.csv");
  SOData_HeroData heroes;
  heroes.SetDataFile(&text);
  heroes.OnValidate();
  ASSERT_EQ(heroes.heroDatas.size(), 2u);

  // Only the text is replaced; the asset keeps the file name given to SetText, which the logged
  // message must show. Row 3 is well formed but lies below the bad line, so a single row remains.
  text.text = "h\n1,HeroCard_胡桃,240,12,12,0.9,1.2,8,20\n2,HeroCard_白泽,lots,8,0,0.8,1,6,15\n3,x,1,1,1,1,1,1,1";
  // Created after the first rebuild, so only messages from the failing one are captured.
  eng::LogCapture log;
  heroes.OnValidate();
  ASSERT_EQ(heroes.heroDatas.size(), 1u);  // rebuilt: old rows gone, rows before the bad line kept
  EXPECT_EQ(heroes.heroDatas[0].name, "HeroCard_胡桃");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "heroes.csv:3: column 2: 'lots' is not a whole number for health"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "keeps the 1 row"));
}

TEST(DataTables, FinalLineBreakIsOnlyANotice) {
  eng::TextAsset text;
  text.SetText("h\n1,HeroCard_天海,100,7.5\n", "cards.csv");
  SOData_CaedData cards;
  cards.SetDataFile(&text);
  eng::LogCapture log;
  // Calling Rebuild directly gives access to the report. The notice appears in it and in the log
  // at Info level, but does not count as an error.
  auto report = cards.Rebuild();
  ASSERT_TRUE(report.has_value());
  EXPECT_FALSE(report->HasErrors());
  EXPECT_EQ(cards.cardDatas.size(), 1u);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "cards.csv:3: ends with an empty line; all rows read"));
}

TEST(DataEnums, NamesAndValues) {
  EXPECT_EQ(static_cast<int>(WeaponType::weapon_LongRange_豌豆五眼铳), 8);
  EXPECT_EQ(ToString(WeaponType::weapon_火炮炸开), "weapon_火炮炸开");
  // The value 9 has no declared name, and ToString answers with empty text instead of failing.
  EXPECT_EQ(ToString(static_cast<WeaponType>(9)), "");
  EXPECT_EQ(ParseWeaponType(" weapon_Skill_季沧海\r"), WeaponType::weapon_Skill_季沧海);
  EXPECT_EQ(ParseWeaponType("42"), static_cast<WeaponType>(42));  // a number is taken as it is
  // A successful parse does not prove that the type exists: numbers pass through unchecked, so
  // code that needs a declared type has to ask IsDeclared.
  EXPECT_FALSE(IsDeclared(static_cast<WeaponType>(42)));
  // Names must match in full; the beginning of a valid name is not enough.
  EXPECT_EQ(ParseWeaponType("weapon_Melee"), std::nullopt);
  EXPECT_EQ(static_cast<int>(EnemyType::普通僵尸), 3);
  EXPECT_EQ(EnemyTypeFromName("巨人僵尸"), EnemyType::巨人僵尸);
  EXPECT_EQ(ToString(EnemyWeapon::阔刀), "阔刀");
  EXPECT_EQ(ToString(CardType::魂玉), "魂玉");
}

}  // namespace
}  // namespace lh
