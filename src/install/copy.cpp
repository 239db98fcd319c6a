// Path building, fatal ends, the free-space check and block copies.
#include "install/copy.h"

#include "platform/platform.h"
#include "state/state.h"
#include "video/video.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

const char* const TMPMASK = "vexm-*.tmp";

namespace {
uint8_t buf[COPYBLOCK];
}

void mustjoin(char* out, const char* dir, const char* name) {
    if (joinpath(out, dir, name) != 0) fatal("\nThe path %s\\%s is too long\n", dir, name);
}

void fatal(const char* fmt, ...) {
    // Room for two whole paths of any length besides the words.
    static char msg[512 + 2 * PATHLEN];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(msg, sizeof msg, fmt, ap);
    va_end(ap);
    mode13h(0);
    con_printf("%s", msg);
    prog_exit(1);
}

void space_check(long length) {
    dfree free;
    f_getdfree(dukedir, &free);
    if (free.df_sclus == 0xFFFF) fatal("\nError calculating free disk space\n");
    // The product of the three 16-bit figures, kept within a signed 32-bit
    // number: a figure too large for it counts as the largest such number.
    uint64_t bytes = uint64_t(free.df_avail & 0xFFFF) * (free.df_bsec & 0xFFFF) * (free.df_sclus & 0xFFFF);
    long avail = bytes > INT32_MAX ? long(INT32_MAX) : long(bytes);
    if (length > avail)
        fatal("\nError: Insufficient Hard Drive Space detected\nWanted %ld, only found %ld free"
              "\nPlease free some space and run vexm.exe again\n",
              length, avail);
}

int open_temp(const char* dir, char* tmp) { return f_opentemp(dir, tmp, PATHLEN); }

int commit_temp(int handle, const char* tmp, const char* target, bool exact) {
    bool ok = f_flush(handle) == 0;
    ok = f_close(handle) == 0 && ok;
    ok = ok && (exact ? f_replace_exact(tmp, target) : f_replace(tmp, target)) == 0;
    if (!ok && f_exists(tmp)) f_unlink(tmp);
    return ok ? 0 : -1;
}

void killtemps(const char* dir) {
    char mask[PATHLEN], name[PATHLEN];
    mustjoin(mask, dir, TMPMASK);
    // The names first: deleting while the search runs could skip some.
    char found[8][PATHLEN];
    int n = 0;
    ffblk f;
    for (int r = f_findfirst(mask, &f); r == 0 && n < 8; r = f_findnext(&f)) {
        if (std::strlen(dir) + std::strlen(f.ff_name) + 2 > PATHLEN) continue;  // not one of ours
        mustjoin(name, dir, f.ff_name);
        std::snprintf(found[n++], PATHLEN, "%s", name);
    }
    for (int k = 0; k < n; ++k) f_unlink(found[k]);
}

void drop_temp(int handle, const char* tmp) {
    f_close(handle);
    f_unlink(tmp);
}

void copy_blocks(int from, int to, long length, const char* name, bool group, const char* tmp) {
    long current = 0;
    while (current < length) {
        long block = length - current;
        if (block > COPYBLOCK) block = COPYBLOCK;
        current += block;
        long bytes = f_read(from, buf, unsigned(block));
        if (bytes != block) {
            drop_temp(to, tmp);
            if (group)
                fatal("Error extracting from group [file %s] - Only %ld of %ld bytes attempted read", name, bytes,
                      block);
            fatal("Error reading from file %s - Only %ld of %ld bytes attempted read", name, bytes, block);
        }
        bytes = f_write(to, buf, unsigned(block));
        if (bytes != block) {
            drop_temp(to, tmp);
            fatal("Error writing to file %s - Only %ld of %ld bytes attempted written", name, bytes, block);
        }
    }
}
