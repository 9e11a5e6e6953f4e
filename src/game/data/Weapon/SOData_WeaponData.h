#pragma once
// The weapon table (weapons.csv): one row per weapon, looked up by weapon type.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data_asset.h"
#include "game/data/CsvReader.h"
#include "game/data/Weapon/WeaponData.h"

namespace eng {
class TextAsset;
}

namespace lh {

class SOData_WeaponData : public eng::DataAsset {
 public:
  static constexpr int kHeaderLines = 1;

  std::vector<WeaponData> weaponDatas;

  /// The first row whose `weaponType` equals `type`, or nullptr (valid until the next rebuild).
  const WeaponData* Find(WeaponType type) const;

  /// Rebuilds the rows from the attached text (run when the table is loaded or edited).
  void OnValidate() override { Rebuild(); }
  /// The rebuild, with its report; nothing (rows untouched) when no text asset is attached.
  std::optional<CsvReport> Rebuild();

  void SetDataFile(const eng::TextAsset* file) { dataFile_CSV = file; }
  const eng::TextAsset* dataFile() const { return dataFile_CSV; }

  /// Reads the rows of a weapon file into `rows`.
  static CsvReport ReadRows(std::string_view text, std::string file, std::vector<WeaponData>& rows,
                            CsvMode mode = CsvMode::StopAtError);

 private:
  const eng::TextAsset* dataFile_CSV = nullptr;
};

}  // namespace lh
