// The map name list, filled from the Duke directory each time the browser
// is entered.
//
// The count is called `index`, which the C library also uses for a function
// of <strings.h> (declared by <cstring> and <string.h> on glibc). A program
// variable of that name cannot be declared where that function is, so this
// header must never meet those headers: the files that include it use
// <cstdio> for their text work. Code elsewhere reads the list through
// mapcount() and mapname() of maps.h.
#pragma once

#include "maps/maps.h"

#include <cstdint>

enum { MAXMAPS = 500 };

struct file_list {
    char name[MAPNAME];      // a file name, or "#" for an entry without one
};

extern file_list filelist[MAXMAPS];
extern int16_t index;        // names in the list

// Entry n lies inside the list and holds a name.
bool holdsname(int n);
