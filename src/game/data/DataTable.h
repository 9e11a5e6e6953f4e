#pragma once
// The five tables are one template: a data asset that holds its CSV text asset and the rows read
// from it by its file's column description, rebuilt whenever the table is loaded or edited.
// `File` is the file's description (CardFile, HeroFile, ...); its `Rows` gives the rows field its
// name in the game (`cardDatas`, `heroDatas`, ...). The tables themselves are in DataTables.h.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/text_asset.h"
#include "game/data/CsvReader.h"
#include "game/data/DataColumns.h"

namespace lh {

/// Writes the problems of `report` to the debug log: errors as errors, notices as info.
void LogCsvReport(const CsvReport& report);

/// Fills `d` from the current row, column by column in order; false at the first field that fails
/// (the reader has reported it).
template <class Record, std::size_t N>
bool ReadColumns(CsvRowReader& r, const std::array<Column<Record>, N>& cols, Record& d) {
  for (std::size_t i = 0; i < N; ++i) {
    const Column<Record>& c = cols[i];
    const int col = static_cast<int>(i);
    switch (c.kind) {
      case ColumnKind::Text:
        d.*c.text = r.Text(col);
        break;
      case ColumnKind::WholeNumber:
        if (!r.Int(col, d.*c.whole)) return false;
        break;
      case ColumnKind::Number:
        if (!r.Float(col, d.*c.number)) return false;
        break;
      case ColumnKind::WholeNumberAsFloat:
        if (!r.WholeFloat(col, d.*c.number)) return false;
        break;
      case ColumnKind::Flag:
        d.*c.flag = r.Flag(col);
        break;
      case ColumnKind::Weapon:
        if (!r.Weapon(col, d.*c.weapon)) return false;
        break;
      case ColumnKind::NotRead:
        break;
    }
  }
  return true;
}

namespace detail {
template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
  using type = T;
};
}  // namespace detail

template <class File>
class DataTable : public eng::DataAsset, public File::Rows {
 public:
  using Record = typename File::Record;
  /// The lookup key's type, taken as a view when it is text.
  using Key = typename detail::MemberOf<std::remove_cv_t<decltype(File::kKey)>>::type;
  using KeyArg = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;
  /// Lines before the first row.
  static constexpr int kHeaderLines = File::kHeaderLines;

  /// The first row whose key equals `key` exactly, or nullptr (valid until the next rebuild).
  const Record* Find(KeyArg key) const {
    for (const Record& d : this->*File::kRows)
      if (d.*File::kKey == key) return &d;
    return nullptr;
  }

  /// Rebuilds the rows from the attached text (run when the table is loaded or edited).
  void OnValidate() override { Rebuild(); }
  /// The rebuild, with its report. Without a text asset nothing happens (the rows stay); otherwise
  /// the rows are cleared and refilled up to the first bad line, and the problems are logged.
  std::optional<CsvReport> Rebuild() {
    if (!dataFile_CSV) return std::nullopt;
    std::vector<Record>& rows = this->*File::kRows;
    rows.clear();
    CsvReport report = ReadRows(std::string_view(dataFile_CSV->text), dataFile_CSV->displayName(), rows);
    LogCsvReport(report);
    return report;
  }

  void SetDataFile(const eng::TextAsset* file) { dataFile_CSV = file; }
  const eng::TextAsset* dataFile() const { return dataFile_CSV; }

  /// Reads the rows of a file of this table into `rows`.
  static CsvReport ReadRows(std::string_view text, std::string file, std::vector<Record>& rows,
                            CsvMode mode = CsvMode::StopAtError) {
    CsvRowReader r(text, std::move(file), File::kHeaderLines, kReaderNames, mode);
    while (r.Next()) {
      Record d;
      if (ReadColumns(r, File::kColumns, d)) rows.push_back(std::move(d));
    }
    return r.Finish();
  }

 private:
  static constexpr auto kReaderNames = ReaderNames(File::kColumns);

  const eng::TextAsset* dataFile_CSV = nullptr;
};

}  // namespace lh
