/*
 * Instantiates the table template for the card rows, so its member code is generated here.
 */
#include "game/data/Card/SOData_CaedData.h"

namespace lh {

template class DataTable<SOData_CaedData, CardFile>;

}  // namespace lh
