// The two rewrites of vexm.kif: the whole file when a Duke directory has
// been accepted, and the flag byte at the end of an install or uninstall.
// Neither creates the file.
#include "platform/platform.h"
#include "state/kif.h"
#include "state/state.h"
#include "video/video.h"

#include <cstring>

namespace {

// The whole file: 0; -1 when it cannot be opened for writing; -2 when a
// write failed.
int writekif(uint8_t flag, const char* dir) {
    int handle = f_open(kif_name, F_RW);
    if (handle < 0) return -1;
    long len = long(std::strlen(dir));
    bool ok = f_write(handle, &flag, 1) == 1;
    int bytes = ok ? f_write(handle, dir, unsigned(len)) : -1;
    // The new size cuts off what an older, longer content left behind.
    ok = ok && bytes == len && f_chsize(handle, len + 1) == 0;
    if (!ok) {
        // Never leave a mix of the new path and an old tail: keep the flag
        // alone, which reads back as "NOT SPECIFIED".
        if (f_seek(handle, 0, F_SEEK_SET) == 0) f_write(handle, &flag, 1);
        f_chsize(handle, 1);
    }
    f_close(handle);
    return ok ? 0 : -2;
}

}  // namespace

void putdukedir(uint8_t flag, const char* dir) {
    int r = writekif(flag, dir);
    if (r == -1) prog_fatal("\nFile error : vexm.kif could not be created\n");
    if (r == -2) prog_fatal("\nError writing to the file vexm.kif\n");
}

bool trydukedir(uint8_t flag, const char* dir) { return writekif(flag, dir) == 0; }

void putinststat(uint8_t flag) {
    int handle = f_open(kif_name, F_RW);
    if (handle < 0) prog_fatal("\nFile error : vexm.kif could not be opened\n");
    // An install or uninstall is done by now; a flag that did not reach the
    // file must not pass for one that did.
    int bytes = f_write(handle, &flag, 1);
    int closed = f_close(handle);
    if (bytes != 1 || closed != 0) prog_fatal("\nError writing to the file vexm.kif\n");
}
