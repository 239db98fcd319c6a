// User maps: the list, the browser and the information screen.
#pragma once

#include "state/paths.h"  // PATHLEN

void user_level();           // the map browser
// Lists the files matching `mask` (a path with wildcards) into the map name
// list: the first 500, in the order the search gives them.
void getcurrfilelist(const char* mask);
void info(const char* file); // the information screen of one map in the Duke directory

// A name as the screens draw it: up to 16 characters; a longer one as its
// first 14 and "..". `out` holds SHORTNAME bytes.
enum { SHORTNAME = 17 };
void shortname(char* out, const char* name);
