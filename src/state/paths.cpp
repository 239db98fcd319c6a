// Paths into the Duke directory: joining a folder and a name, and whether a
// Duke directory is known at all.
#include "state/paths.h"

#include "state/state.h"
#include "vars/vars.h"

#include <cstring>

int joinpath(char* out, const char* dir, const char* name) {
    size_t d = std::strlen(dir), n = std::strlen(name), sep = d ? 1 : 0;
    if (d + sep + n + 1 > size_t(PATHLEN)) {
        out[0] = 0;
        return -1;
    }
    std::memmove(out, dir, d);
    if (sep) out[d] = '\\';
    std::memmove(out + d + sep, name, n + 1);
    return 0;
}

int dukepath(char* out, const char* name) {
    if (!std::memchr(dukedir, 0, sizeof dukedir)) {
        out[0] = 0;
        return -1;
    }
    return joinpath(out, dukedir, name);
}

bool dukedir_known() {
    return dukedir[0] != 0 && std::strncmp(dukedir, not_specified, sizeof dukedir) != 0;
}
