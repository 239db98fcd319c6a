// Path building, the free-space check and block copies.
#include "install/copy.h"
#include "install/bulist.h"

#include "platform/platform.h"
#include "state/state.h"
#include "video/video.h"

#include <cstdint>
#include <cstdio>
#include <cstring>


namespace {
// The one buffer that copy_blocks moves each block through, COPYBLOCK bytes long.
uint8_t buf[COPYBLOCK];
}

void mustjoin(char* out, const char* dir, const char* name) {
    // A nonzero result from joinpath means the joined path did not fit; the message then shows dir
    // and name with a backslash between them.
    if (joinpath(out, dir, name) == 0) return;
    char shown[2 * PATHLEN + 2];
    std::snprintf(shown, sizeof shown, "%s\\%s", dir, name);
    prog_fatal("\nThe path %s is too long\n", prog_showpath(shown, shown, sizeof shown));
}

void space_check(long length) {
    dfree free;
    f_getdfree(dukedir, &free);
    // A sectors-per-cluster figure of 0xFFFF is taken as a failed query.
    if (free.df_sclus == 0xFFFF) prog_fatal("\nError calculating free disk space\n");
    // The product of the three 16-bit figures, kept within a signed 32-bit
    // number: a figure too large for it counts as the largest such number.
    uint64_t bytes = uint64_t(free.df_avail & 0xFFFF) * (free.df_bsec & 0xFFFF) * (free.df_sclus & 0xFFFF);
    // For example, 60000 free clusters of 128 sectors of 512 bytes give 3,932,160,000 bytes, which
    // is above INT32_MAX, so avail becomes 2,147,483,647.
    long avail = bytes > INT32_MAX ? long(INT32_MAX) : long(bytes);
    if (length > avail)
        prog_fatal("\nError: Insufficient Hard Drive Space detected\nWanted %ld, only found %ld free"
              "\nPlease free some space and run vexm.exe again\n",
              length, avail);
}

int open_temp(const char* dir, char* tmp) { return f_opentemp(dir, tmp, PATHLEN); }

int commit_temp(int handle, const char* tmp, const char* target, bool exact) {
    bool ok = f_flush(handle) == 0;
    // The close runs even after a failed flush, so the handle is released either way, and ok ends
    // false if either step failed.
    ok = f_close(handle) == 0 && ok;
    ok = ok && (exact ? f_replace_exact(tmp, target) : f_replace(tmp, target)) == 0;
    // A failed step can leave the temporary file behind; it is removed so that only the untouched
    // target remains.
    if (!ok && f_exists(tmp)) f_unlink(tmp);
    return ok ? 0 : -1;
}

void note_temp(found_temps* t, const char* name) {
    // At most 32 names of under 40 characters are kept; any other is passed over, and killtemps
    // never sees it.
    if (t->n < 32 && f_istemp(name) && std::strlen(name) < sizeof t->names[0])
        std::memcpy(t->names[t->n++], name, std::strlen(name) + 1);
}

void killtemps(const char* dir, const found_temps* t) {
    for (int k = 0; k < t->n; ++k) {
        char name[PATHLEN];
        mustjoin(name, dir, t->names[k]);
        // Only a file: a link or folder under such a name is not ours.
        if (f_kindexact(name) == F_FILE) f_unlink(name);
    }
}

void drop_temp(int handle, const char* tmp) {
    f_close(handle);
    f_unlink(tmp);
}

void copy_blocks(int from, int to, long length, const char* name, bool group, const char* tmp, bu_sum_state* sum) {
    long current = 0;
    // Each block is what remains, capped at COPYBLOCK: a length of 150000 goes as 65536, 65536 and
    // 18928 bytes, and a length of 0 moves nothing.
    while (current < length) {
        long block = length - current;
        if (block > COPYBLOCK) block = COPYBLOCK;
        current += block;
        long bytes = f_read(from, buf, unsigned(block));
        if (bytes != block) {
            drop_temp(to, tmp);
            if (group)
                prog_fatal("Error extracting from group [file %s] - Only %ld of %ld bytes attempted read", name, bytes,
                      block);
            prog_fatal("Error reading from file %s - Only %ld of %ld bytes attempted read", name, bytes, block);
        }
        // The sum takes the bytes as read, before the write, so it covers exactly what the source
        // gave.
        if (sum) bu_sum_add(sum, buf, unsigned(block));
        bytes = f_write(to, buf, unsigned(block));
        if (bytes != block) {
            drop_temp(to, tmp);
            prog_fatal("Error writing to file %s - Only %ld of %ld bytes attempted written", name, bytes, block);
        }
    }
}
