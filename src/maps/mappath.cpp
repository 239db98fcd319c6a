// Paths into the Duke directory.
#include "maps/maps.h"
#include "state/state.h"

#include <cstdio>
#include <cstring>

// Names of up to 16 characters are copied whole; a 20-character name becomes its first 14 plus
// "..".
void shortname(char* out, const char* name) {
    int len = 0;
    while (len < SHORTNAME && name[len]) ++len;
    if (len >= SHORTNAME) std::snprintf(out, SHORTNAME, "%.*s..", SHORTNAME - 3, name);
    else std::snprintf(out, SHORTNAME, "%s", name);
}
