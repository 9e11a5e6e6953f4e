/*
 * Holds the explicit instantiations that match the `extern template` declarations in DataTables.h;
 * a new table needs a line in both.
 */
#include "game/data/DataTables.h"

namespace lh {

template class DataTable<CardFile>;
template class DataTable<HeroFile>;
template class DataTable<WeaponFile>;
template class DataTable<EnemyFile>;
template class DataTable<LevelFile>;

}  // namespace lh
