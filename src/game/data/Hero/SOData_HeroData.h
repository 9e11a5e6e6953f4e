#pragma once
// The hero table; all five tables are declared together.
#include "game/data/DataTables.h"
