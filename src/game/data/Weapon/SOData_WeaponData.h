#pragma once
// The weapon table (weapons.csv): one row per weapon, looked up by weapon type.

#include <vector>

#include "game/data/DataTable.h"
#include "game/data/Weapon/WeaponData.h"

namespace lh {

class SOData_WeaponData : public DataTable<SOData_WeaponData, WeaponFile> {
 public:
  /// The weapons in file order.
  std::vector<WeaponData> weaponDatas;
  /// Where the table template finds the rows.
  static constexpr auto kRows = &SOData_WeaponData::weaponDatas;
};

extern template class DataTable<SOData_WeaponData, WeaponFile>;

}  // namespace lh
