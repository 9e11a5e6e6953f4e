/*
 * Takes the enemy table's declarations from DataTables.h by way of its own header.
 */
#include "game/data/Enemy/SOData_EnemyData.h"

namespace lh {

template class DataTable<SOData_EnemyData, EnemyFile>;

}  // namespace lh
