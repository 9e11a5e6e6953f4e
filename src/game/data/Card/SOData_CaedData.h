#pragma once
// The card table (cards.csv): one row per card, looked up by card name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data_asset.h"
#include "game/data/Card/CardData.h"
#include "game/data/CsvReader.h"

namespace eng {
class TextAsset;
}

namespace lh {

class SOData_CaedData : public eng::DataAsset {
 public:
  static constexpr int kHeaderLines = 1;

  std::vector<CardData> cardDatas;

  /// The first row whose `name` equals `name` exactly, or nullptr (valid until the next rebuild).
  const CardData* Find(std::string_view name) const;

  /// Rebuilds the rows from the attached text (run when the table is loaded or edited).
  void OnValidate() override { Rebuild(); }
  /// The rebuild, with its report; nothing (rows untouched) when no text asset is attached.
  std::optional<CsvReport> Rebuild();

  void SetDataFile(const eng::TextAsset* file) { dataFile_CSV = file; }
  const eng::TextAsset* dataFile() const { return dataFile_CSV; }

  /// Reads the rows of a card file into `rows`.
  static CsvReport ReadRows(std::string_view text, std::string file, std::vector<CardData>& rows,
                            CsvMode mode = CsvMode::StopAtError);

 private:
  const eng::TextAsset* dataFile_CSV = nullptr;
};

}  // namespace lh
