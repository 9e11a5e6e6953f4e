#pragma once
// The level table; all five tables are declared together.
#include "game/data/DataTables.h"
