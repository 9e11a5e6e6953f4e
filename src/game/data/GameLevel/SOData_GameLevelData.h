#pragma once
// The level table (levels.csv, two header lines): one row per wave, looked up by wave number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data_asset.h"
#include "game/data/CsvReader.h"
#include "game/data/GameLevel/GameLevalData.h"

namespace eng {
class TextAsset;
}

namespace lh {

class SOData_GameLevelData : public eng::DataAsset {
 public:
  static constexpr int kHeaderLines = 2;

  std::vector<GameLevalData> gameLevalDatas;

  /// The first row whose `name` equals `wave`, or nullptr (valid until the next rebuild).
  const GameLevalData* Find(std::int32_t wave) const;

  /// Rebuilds the rows from the attached text (run when the table is loaded or edited).
  void OnValidate() override { Rebuild(); }
  /// The rebuild, with its report; nothing (rows untouched) when no text asset is attached.
  std::optional<CsvReport> Rebuild();

  void SetDataFile(const eng::TextAsset* file) { dataFile_CSV = file; }
  const eng::TextAsset* dataFile() const { return dataFile_CSV; }

  /// Reads the rows of a level file into `rows`.
  static CsvReport ReadRows(std::string_view text, std::string file, std::vector<GameLevalData>& rows,
                            CsvMode mode = CsvMode::StopAtError);

 private:
  const eng::TextAsset* dataFile_CSV = nullptr;
};

}  // namespace lh
