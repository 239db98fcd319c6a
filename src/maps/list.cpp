// Listing the Duke directory's maps into the map name list, and a name as
// the map screens show it.
#include "maps/filelist.h"
#include "platform/platform.h"
#include "vars/vars.h"

#include <cstdio>


void getcurrfilelist(const char* mask) {
    vexmoor::index = 0;
    for (file_list& f : filelist) std::snprintf(f.name, sizeof f.name, "#");
    if (mask[0] == 0) return;  // no mask could be built: nothing to search
    ffblk ff;
    // The table holds 500 names; a folder with more lists its first 500
    // in name order, and the search keeps no more than those.
    int done = f_findfirst(mask, &ff, MAXMAPS);
    while (done == 0 && vexmoor::index < MAXMAPS) {
        std::snprintf(filelist[vexmoor::index].name, sizeof filelist[vexmoor::index].name, "%s", ff.ff_name);
        ++vexmoor::index;
        done = f_findnext(&ff);
    }
}

bool holdsname(int n) {
    if (n < 0 || n >= MAXMAPS) return false;
    const char* s = filelist[n].name;
    return !(s[0] == '#' && s[1] == 0);
}

void shortname(char* out, const char* name) {
    int len = 0;
    while (len < SHORTNAME && name[len]) ++len;
    if (len >= SHORTNAME) std::snprintf(out, SHORTNAME, "%.*s..", SHORTNAME - 3, name);
    else std::snprintf(out, SHORTNAME, "%s", name);
}
