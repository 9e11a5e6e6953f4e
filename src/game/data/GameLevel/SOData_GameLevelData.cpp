/*
 * Instantiates the level table's template with LevelFile's columns and key.
 */
#include "game/data/GameLevel/SOData_GameLevelData.h"

namespace lh {

template class DataTable<SOData_GameLevelData, LevelFile>;

}  // namespace lh
