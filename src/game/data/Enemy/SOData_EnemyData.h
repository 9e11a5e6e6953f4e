#pragma once
// The enemy table (enemies.csv): one row per zombie kind, looked up by the enemy's name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data_asset.h"
#include "game/data/CsvReader.h"
#include "game/data/Enemy/EnemyData.h"

namespace eng {
class TextAsset;
}

namespace lh {

class SOData_EnemyData : public eng::DataAsset {
 public:
  static constexpr int kHeaderLines = 1;

  std::vector<EnemyData> enemyDatas;

  /// The first row whose `name` equals `name` exactly, or nullptr (valid until the next rebuild).
  const EnemyData* Find(std::string_view name) const;

  /// Rebuilds the rows from the attached text (run when the table is loaded or edited).
  void OnValidate() override { Rebuild(); }
  /// The rebuild, with its report; nothing (rows untouched) when no text asset is attached.
  std::optional<CsvReport> Rebuild();

  void SetDataFile(const eng::TextAsset* file) { dataFile_CSV = file; }
  const eng::TextAsset* dataFile() const { return dataFile_CSV; }

  /// Reads the rows of an enemy file into `rows`.
  static CsvReport ReadRows(std::string_view text, std::string file, std::vector<EnemyData>& rows,
                            CsvMode mode = CsvMode::StopAtError);

 private:
  const eng::TextAsset* dataFile_CSV = nullptr;
};

}  // namespace lh
