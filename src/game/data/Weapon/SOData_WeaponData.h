#pragma once
// The weapon table; all five tables are declared together.
#include "game/data/DataTables.h"
