/*
 * Renders each data file's column description as a Markdown table and puts it into the README text
 * in place of the old one. The tables are built first, then each is matched to its marker lines in
 * a copy of the README and swapped in, markers included. Files without a place are reported to the
 * caller and leave the text unchanged. The same two marker constants are used for writing and for
 * searching, so the output can be fed back in.
 */
#include "game/data/DataReadme.h"

#include "game/data/Card/CardData.h"
#include "game/data/Enemy/EnemyData.h"
#include "game/data/GameLevel/GameLevalData.h"
#include "game/data/Hero/HeroData.h"
#include "game/data/Weapon/WeaponData.h"

namespace lh {
namespace {

// Ends in a space because the file name is appended directly, both in the table and in the search
// text.
constexpr std::string_view kBegin = "<!-- columns of ";
constexpr std::string_view kEnd = "<!-- end of columns -->";

std::string_view KindName(ColumnKind k) {
  switch (k) {
    case ColumnKind::Text:
      return "text";
    case ColumnKind::WholeNumber:
    // Designers write both kinds the same way; that one lands in a float member is of no concern
    // to the README.
    case ColumnKind::WholeNumberAsFloat:
      return "whole number";
    case ColumnKind::Number:
      return "number";
    case ColumnKind::Flag:
      return "flag";
    case ColumnKind::Weapon:
      return "weapon";
    case ColumnKind::NotRead:
      return "not read";
  }
  return "";
}

/// A table cell: a "|" would end it.
std::string Cell(std::string_view s) {
  std::string out;
  for (char ch : s) {
    // The backslash makes Markdown show the bar as text, so "a|b" becomes "a\|b" and the row keeps
    // its seven cells.
    if (ch == '|') out += '\\';
    out += ch;
  }
  return out;
}

template <class File>
std::string ColumnTable(std::string_view header) {
  std::string t;
  // The colon after the file name is one of the two characters `WriteColumnTables` accepts there,
  // so a written table is found again on the next run.
  t.append(kBegin).append(File::kName).append(": written from the description in ").append(header);
  t.append(" by `lawnheroes data-readme`; edit it there -->\n");
  t += "| col | field | kind | meaning | unit | allowed | sensible |\n";
  t += "|---|---|---|---|---|---|---|\n";
  // The number shown is the column's position in the file, counted from 0, so skipped columns are
  // listed too and keep their place.
  for (std::size_t i = 0; i < File::kColumns.size(); ++i) {
    const auto& c = File::kColumns[i];
    t.append("| ").append(std::to_string(i)).append(" | `").append(c.name).append("` | ");
    t.append(KindName(c.kind)).append(" | ").append(Cell(c.doc.meaning)).append(" | ");
    t.append(Cell(c.doc.unit)).append(" | ").append(Cell(AllowedValues(c))).append(" | ");
    t.append(Cell(c.doc.sensible)).append(" |\n");
  }
  t.append(kEnd).append("\n");
  return t;
}

struct Block {
  std::string_view file;
  std::string table;
};

std::vector<Block> Blocks() {
  return {
      {CardFile::kName, ColumnTable<CardFile>("src/game/data/Card/CardData.h")},
      {HeroFile::kName, ColumnTable<HeroFile>("src/game/data/Hero/HeroData.h")},
      {WeaponFile::kName, ColumnTable<WeaponFile>("src/game/data/Weapon/WeaponData.h")},
      {EnemyFile::kName, ColumnTable<EnemyFile>("src/game/data/Enemy/EnemyData.h")},
      {LevelFile::kName, ColumnTable<LevelFile>("src/game/data/GameLevel/GameLevalData.h")},
  };
}

}  // namespace

std::string WriteColumnTables(std::string_view readme, std::vector<std::string>* missing) {
  std::string out(readme);
  for (const Block& b : Blocks()) {
    // Only the start of the marker line is searched for, so the wording after the file name may
    // change without losing the table.
    const std::string begin = std::string(kBegin) + std::string(b.file);
    std::size_t at = out.find(begin);
    // The marker starts a line and names the file whole ("cards.csv", not "cards.csv2").
    while (at != std::string::npos &&
           ((at > 0 && out[at - 1] != '\n') ||
            (at + begin.size() < out.size() && out[at + begin.size()] != ':' && out[at + begin.size()] != ' ')))
      at = out.find(begin, at + 1);
    // The search for the end starts at the opening marker, so end markers of earlier tables are
    // passed over.
    std::size_t end = at == std::string::npos ? std::string::npos : out.find(kEnd, at);
    // Covers both a missing opening marker and one with no end marker after it.
    if (end == std::string::npos) {
      if (missing) missing->emplace_back(b.file);
      continue;
    }
    end += kEnd.size();
    // The new table brings its own final newline; leaving the old one in place would add a blank
    // line on every run.
    if (end < out.size() && out[end] == '\n') ++end;
    out.replace(at, end - at, b.table);
  }
  return out;
}

}  // namespace lh
