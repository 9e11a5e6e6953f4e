#pragma once
// The level table (levels.csv, two header lines): one row per wave, looked up by wave number.

#include <vector>

#include "game/data/DataTable.h"
#include "game/data/GameLevel/GameLevalData.h"

namespace lh {

class SOData_GameLevelData : public DataTable<SOData_GameLevelData, LevelFile> {
 public:
  /// The waves in file order.
  std::vector<GameLevalData> gameLevalDatas;
  /// Where the table template finds the rows.
  static constexpr auto kRows = &SOData_GameLevelData::gameLevalDatas;
};

extern template class DataTable<SOData_GameLevelData, LevelFile>;

}  // namespace lh
