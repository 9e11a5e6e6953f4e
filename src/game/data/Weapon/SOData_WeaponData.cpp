/*
 * Instantiates the weapon table's template with WeaponFile's columns and key.
 */
#include "game/data/Weapon/SOData_WeaponData.h"

namespace lh {

template class DataTable<SOData_WeaponData, WeaponFile>;

}  // namespace lh
