// The map name list, filled from the Duke directory each time the browser
// is entered. Its count is vexmoor::index (the C library has an index() of its
// own). Code elsewhere reads the list through mapcount() and mapname() of
// maps.h.
#pragma once

#include "maps/maps.h"

#include <cstdint>

using vexmoor::file_list;
using vexmoor::filelist;
using vexmoor::MAXMAPS;

// Entry n lies inside the list and holds a name.
bool holdsname(int n);
