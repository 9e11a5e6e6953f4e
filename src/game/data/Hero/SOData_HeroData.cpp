/*
 * Instantiates the hero table's template with HeroFile's columns and key.
 */
#include "game/data/Hero/SOData_HeroData.h"

namespace lh {

template class DataTable<SOData_HeroData, HeroFile>;

}  // namespace lh
