// What the map screens share about the map name list (the list itself,
// filelist and vexmoor::index, is in vars/vars.h).
#pragma once

#include "maps/maps.h"

#include <cstdint>

// Entry n lies inside the list and holds a name.
bool holdsname(int n);
