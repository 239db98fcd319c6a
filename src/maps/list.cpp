// Listing the Duke directory's maps into the map name list.
#include "maps/filelist.h"
#include "platform/platform.h"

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

int mapcount() { return vexmoor::index; }

const char* mapname(int n) { return n >= 0 && n < MAXMAPS ? filelist[n].name : ""; }
