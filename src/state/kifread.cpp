// Reading vexm.kif at start-up, and the default file when there is none.
//
// The file is the flag byte, then the path. The path ends at a line feed, a
// zero byte, a byte 26 or the end of the file; carriage returns are skipped
// wherever they stand. Every other byte is the path's, as it was stored:
// detection and the command line store paths of any length, case and bytes.
// An empty path, or one too long for the Duke directory, counts as no path
// at all: the program shows "NOT SPECIFIED", keeps the flag as read and
// leaves the file alone until a new path is accepted.
#include "platform/platform.h"
#include "state/kif.h"
#include "state/state.h"
#include "vars/vars.h"

#include <cstring>

namespace {

void makekif() {
    inst_stat = 0;
    std::strcpy(dukedir, not_specified);
    int handle = f_open(kif_name, F_RW | F_CREATE | F_TRUNC);
    if (handle < 0) return;
    uint8_t buf[15];
    buf[0] = inst_stat;
    std::memcpy(buf + 1, not_specified, 14);   // with its zero byte
    int bytes = f_write(handle, buf, sizeof buf);
    f_close(handle);
    // A cut-off default file could read back as a path ("NOT SPEC"): rather
    // have none, as when it cannot be created at all.
    if (bytes != int(sizeof buf)) f_unlink(kif_name);
}

// The path after the flag byte into `path` (DUKEDIR_SIZE bytes); its length,
// or -1 when it does not fit.
int readpath(int handle, char* path) {
    uint8_t chunk[512];
    int q = 0;
    for (;;) {
        int n = f_read(handle, chunk, sizeof chunk);
        if (n < 0) return -1;
        if (n == 0) return q;
        for (int i = 0; i < n; ++i) {
            uint8_t c = chunk[i];
            if (c == 13) continue;
            if (c == 10 || c == 0 || c == 26) return q;
            if (q == DUKEDIR_SIZE - 1) return -1;
            path[q++] = char(c);
        }
    }
}

}  // namespace

void getdukedir() {
    if (!f_exists(kif_name)) {
        makekif();
        return;
    }
    inst_stat = 0;
    std::strcpy(dukedir, not_specified);
    int handle = f_open(kif_name, F_READ);
    if (handle < 0) return;
    uint8_t flag;
    if (f_read(handle, &flag, 1) == 1) inst_stat = flag;
    char path[DUKEDIR_SIZE];
    int q = readpath(handle, path);
    f_close(handle);
    if (q > 0) {
        std::memcpy(dukedir, path, size_t(q));
        dukedir[q] = 0;
    }
}
