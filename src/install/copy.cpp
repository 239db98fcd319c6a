// Path building, fatal ends, the free-space check and block copies.
#include "install/copy.h"

#include "platform/platform.h"
#include "state/state.h"
#include "video/video.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

const char* const TMPNAME = "vexm-copy.tmp";

namespace {
uint8_t buf[COPYBLOCK];
}

void joinpath(char* out, const char* dir, const char* name) {
    int n = dir[0] ? std::snprintf(out, COPYPATH, "%s\\%s", dir, name) : std::snprintf(out, COPYPATH, "%s", name);
    if (n < 0 || n >= COPYPATH) fatal("\nThe path %s\\%s is too long\n", dir, name);
}

void fatal(const char* fmt, ...) {
    char msg[512];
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

int open_temp(const char* dir, char* tmp) {
    joinpath(tmp, dir, TMPNAME);
    // A copy cut short earlier may have left it behind.
    if (f_exists(tmp)) f_unlink(tmp);
    return f_open(tmp, F_RW | F_CREATE | F_EXCL);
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
