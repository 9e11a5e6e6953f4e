#pragma once
// The enemy table (enemies.csv): one row per zombie kind, looked up by the enemy's name.

#include <vector>

#include "game/data/DataTable.h"
#include "game/data/Enemy/EnemyData.h"

namespace lh {

class SOData_EnemyData : public DataTable<SOData_EnemyData, EnemyFile> {
 public:
  /// The zombie kinds in file order.
  std::vector<EnemyData> enemyDatas;
  /// Where the table template finds the rows.
  static constexpr auto kRows = &SOData_EnemyData::enemyDatas;
};

extern template class DataTable<SOData_EnemyData, EnemyFile>;

}  // namespace lh
