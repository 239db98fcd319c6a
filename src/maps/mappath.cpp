// Paths into the Duke directory.
#include "maps/mappath.h"
#include "maps/maps.h"
#include "state/state.h"

#include <cstdio>
#include <cstring>

int dukepath(char* out, int size, const char* name) {
    if (size <= 0) return -1;
    const void* end = std::memchr(dukedir, 0, sizeof dukedir);
    size_t dir = end ? size_t(static_cast<const char*>(end) - dukedir) : 0, len = std::strlen(name);
    if (!end || dir + 1 + len + 1 > size_t(size)) {
        out[0] = 0;
        return -1;
    }
    std::memcpy(out, dukedir, dir);
    out[dir] = '\\';
    std::memcpy(out + dir + 1, name, len + 1);
    return 0;
}

void shortname(char* out, const char* name) {
    int len = 0;
    while (len < SHORTNAME && name[len]) ++len;
    if (len >= SHORTNAME) std::snprintf(out, SHORTNAME, "%.*s..", SHORTNAME - 3, name);
    else std::snprintf(out, SHORTNAME, "%s", name);
}
