// Fuzzes the data-file reader. The first byte picks a table (or the whole data check); the rest
// is the file. Checks that reading never crashes and that the two reading modes agree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/text_asset.h"
#include "game/data/Card/SOData_CaedData.h"
#include "game/data/DataCheck.h"
#include "game/data/Enemy/SOData_EnemyData.h"
#include "game/data/GameLevel/SOData_GameLevelData.h"
#include "game/data/Hero/SOData_HeroData.h"
#include "game/data/Weapon/SOData_WeaponData.h"

namespace {

// Aborting makes a broken rule count as a crash, so the fuzzer keeps the input; unlike assert, it
// still works when NDEBUG is defined.
void Require(bool ok) {
  if (!ok) std::abort();
}

// Counts newlines plus one, so "a\nb\n" gives 3: an upper limit for line numbers that includes the
// empty piece after a final newline.
std::size_t LineCount(std::string_view text) {
  std::size_t n = 1;
  for (char c : text) n += c == '\n';
  return n;
}

// Reads one text in both modes and compares the results, then loads it through a Table. The
// columns argument only bounds the column numbers in reported problems.
template <class Table, class Rec, class Rows>
void Exercise(std::string_view text, std::vector<Rec> Rows::*rowsField, std::size_t columns) {
  std::vector<Rec> stop, all;
  lh::CsvReport a = Table::ReadRows(text, "f.csv", stop, lh::CsvMode::StopAtError);
  lh::CsvReport b = Table::ReadRows(text, "f.csv", all, lh::CsvMode::ReadAll);
  Require(a.rows == stop.size() && a.rowLines.size() == stop.size());
  Require(a.Count(lh::CsvSeverity::Error) <= 1);
  // In both modes rows counts what StopAtError accepts, while ReadAll may store more records. With
  // 2 rows accepted before the stop and 1 more read later, rows is 2 in both reports but all holds
  // 3.
  Require(b.rows == a.rows && all.size() >= stop.size() && b.rowLines.size() == all.size());
  // The size checks above keep b.rowLines[i] in range.
  for (std::size_t i = 0; i < a.rowLines.size(); ++i) Require(a.rowLines[i] == b.rowLines[i]);
  std::size_t lines = LineCount(text);
  for (const lh::CsvReport* r : {&a, &b})
    for (const lh::CsvProblem& p : r->problems) {
      Require(p.line >= 0 && static_cast<std::size_t>(p.line) <= lines);  // 0: the file as a whole
      // Columns count from 0; -1 is also accepted, as a value outside the columns.
      Require(p.column >= -1 && p.column < static_cast<int>(columns));
      Require(!p.ToString().empty());
    }

  // The same through a table, as the game loads it.
  eng::TextAsset asset;
  asset.SetText(std::string(text), "f.csv");
  Table table;
  table.SetDataFile(&asset);
  table.OnValidate();
  Require((table.*rowsField).size() == stop.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Log::SetConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  // The remainder spreads all byte values over the six cases: 7 picks the heroes, 11 the whole
  // data check.
  switch (data[0] % 6) {
    case 0:
      Exercise<lh::SOData_CaedData>(text, &lh::SOData_CaedData::cardDatas, 4);
      break;
    case 1:
      Exercise<lh::SOData_HeroData>(text, &lh::SOData_HeroData::heroDatas, 9);
      break;
    case 2:
      Exercise<lh::SOData_WeaponData>(text, &lh::SOData_WeaponData::weaponDatas, 6);
      break;
    case 3:
      Exercise<lh::SOData_EnemyData>(text, &lh::SOData_EnemyData::enemyDatas, 12);
      break;
    case 4:
      Exercise<lh::SOData_GameLevelData>(text, &lh::SOData_GameLevelData::gameLevalDatas, 21);
      break;
    default: {
      // Five files separated by NUL bytes, through the whole data check.
      lh::DataFileText files[5];
      const char* names[] = {"cards.csv", "heroes.csv", "weapons.csv", "enemies.csv", "levels.csv"};
      std::size_t start = 0;
      for (int i = 0; i < 5; ++i) {
        // The fifth file takes all that remains, further NUL bytes included.
        std::size_t end = i < 4 ? text.find('\0', start) : std::string_view::npos;
        files[i].name = names[i];
        // Once separators run out, start is size + 1, where substr would throw. For "a\0b" (size
        // 3) start goes 0, 2, 4, so the last three files stay empty.
        if (start <= text.size())
          files[i].text =
              std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
      }
      lh::DataCheckResult r = lh::CheckDataTexts(files[0], files[1], files[2], files[3], files[4]);
      Require(r.ok() == (r.Count(lh::CsvSeverity::Error) == 0));
      Require(!r.Summary().empty());
    }
  }
  return 0;
}
