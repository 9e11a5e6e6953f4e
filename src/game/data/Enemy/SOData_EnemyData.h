#pragma once
// The enemy table; all five tables are declared together.
#include "game/data/DataTables.h"
