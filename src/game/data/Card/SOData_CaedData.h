#pragma once
// The card table; all five tables are declared together.
#include "game/data/DataTables.h"
