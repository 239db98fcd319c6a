// Reading and checking the group file's entry headers.
#include "install/group.h"

#include "platform/platform.h"

#include <cstdio>
#include <cstring>

namespace {

// The c != 0 test matters: strchr finds the string's terminator when asked for 0, which would let
// a zero byte pass.
bool name_char(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return c != 0 && std::strchr("!$%&'()-@^_`{}~", c) != nullptr;
}

// Checks the `n` raw name bytes before the padding.
bool plain(const uint8_t* s, int n) {
    // The base runs up to the first dot: "GAME.CON" gives base 4 and ext 3 and passes; "ABCDEFGHI"
    // fails on base 9, "A." on ext 0, and "A.B.C" on its second dot.
    int base = 0;
    while (base < n && s[base] != '.') {
        if (!name_char(s[base])) return false;
        ++base;
    }
    if (base < 1 || base > 8) return false;
    if (base == n) return true;
    int ext = n - base - 1;
    if (ext < 1 || ext > 3) return false;
    for (int k = base + 1; k < n; ++k)
        if (!name_char(s[k])) return false;
    return true;
}

}  // namespace

bool grp_plain_name(const char* name) {
    size_t n = std::strlen(name);
    // The length is capped at GRP_NAME, 12, before the cast, so a longer name fails without
    // reaching plain.
    return n <= GRP_NAME && plain(reinterpret_cast<const uint8_t*>(name), int(n));
}

void grp_header(const char* name, int32_t length, uint8_t out[GRP_HEADER]) {
    size_t n = std::strlen(name);
    // "E1L1.MAP", 8 characters, gets four '#' of padding; the length follows low byte first, so
    // 1000 becomes E8 03 00 00.
    for (int k = 0; k < GRP_NAME; ++k) out[k] = size_t(k) < n ? uint8_t(name[k]) : uint8_t('#');
    uint32_t v = uint32_t(length);
    for (int k = 0; k < 4; ++k) out[GRP_NAME + k] = uint8_t(v >> (8 * k));
}

int grp_read_header(int handle, grp_entry* e) {
    uint8_t h[GRP_HEADER];
    e->name[0] = 0;
    e->length = 0;
    int got = f_read(handle, h, GRP_HEADER);
    if (got < 0) return GRP_READ_FAIL;
    if (got == 0) return GRP_END;
    // Zero bytes means the file ended cleanly between entries; 1 to 11 bytes means it ended inside
    // the name.
    if (got < GRP_NAME) return GRP_CUT_NAME;

    // The name ends at its first '#'.
    int n = 0;
    while (n < GRP_NAME && h[n] != '#') ++n;
    for (int k = 0; k < n; ++k) e->name[k] = h[k] >= 32 && h[k] < 127 ? char(h[k]) : '?';
    e->name[n] = 0;
    // The name is filled in before this test, so a cut or bad entry can still be named in its
    // message.
    if (got < GRP_HEADER) return GRP_CUT_LENGTH;
    e->length = le32(h + GRP_NAME);
    // plain checks the raw bytes, not the copy with '?', and runs before the length test, so a bad
    // name is reported first.
    if (!plain(h, n)) return GRP_BAD_NAME;
    if (e->length < 0) return GRP_BAD_LENGTH;
    return GRP_OK;
}

void grp_begin(grp_walk* w, int handle) {
    w->handle = handle;
    w->size = f_length(handle);
    w->data = 0;
    // Entry 0 before the first grp_next, which makes the first entry number 1.
    w->at = grp_fault{GRP_OK, 0, grp_entry{}};
}

int grp_next(grp_walk* w) {
    ++w->at.entry;
    int st = grp_read_header(w->handle, &w->at.e);
    if (st == GRP_OK) {
        // The data begins where the header ended and must fit in what the file has left: with size
        // 1000 and data at 16, 984 bytes remain, so a length of 985 is GRP_CUT_DATA.
        w->data = f_tell(w->handle);
        if (w->data < 0 || w->size < 0) st = GRP_READ_FAIL;
        else if (w->at.e.length > w->size - w->data) st = GRP_CUT_DATA;
    }
    // The status is stored in w->at as well, so a fault stays with the entry it was found in.
    return w->at.status = st;
}

int grp_skip(grp_walk* w) {
    long end = w->data + w->at.e.length;
    // The seek should land at the data's start plus its length, the next header; any other
    // position counts as a failed read.
    return w->at.status = f_seek(w->handle, end, F_SEEK_SET) == end ? GRP_OK : GRP_READ_FAIL;
}

int grp_check(const char* path, int num, grp_fault* at, grp_entry* list) {
    *at = grp_fault{GRP_OK, 0, grp_entry{}};
    int h = f_open(path, F_READ);
    if (h < 0) return at->status = GRP_OPEN_FAIL;
    grp_walk w;
    grp_begin(&w, h);
    int st = GRP_OK;
    for (int k = 1; k <= num && st == GRP_OK; ++k) {
        st = grp_next(&w);
        if (st == GRP_OK) st = grp_skip(&w);
        // Only sound entries are copied to list; after a fault it holds the entries before it.
        if (st == GRP_OK && list) list[k - 1] = w.at.e;
    }
    f_close(h);
    *at = w.at;
    return st;
}

void grp_describe(const grp_fault* at, const char* file, char* out, int size) {
    const char* name = at->e.name;
    int k = at->entry;
    switch (at->status) {
        case GRP_OK: std::snprintf(out, size_t(size), "Group file %s is sound", file); break;
        case GRP_END:
            // GRP_END comes from the header after the last one, so entry k means k - 1 entries: a
            // 20-entry file read for 23 reports 20.
            std::snprintf(out, size_t(size), "Group file %s ends early: it holds only %d entries", file, k - 1);
            break;
        case GRP_CUT_NAME:
            std::snprintf(out, size_t(size), "Group file %s ends early, inside the name of entry %d", file, k);
            break;
        case GRP_CUT_LENGTH:
            std::snprintf(out, size_t(size), "Group file %s ends early, inside the length of entry %d (%s)", file, k,
                          name);
            break;
        case GRP_CUT_DATA:
            std::snprintf(out, size_t(size), "Group file %s ends early, inside the data of entry %d (%s)", file, k,
                          name);
            break;
        case GRP_BAD_NAME:
            std::snprintf(out, size_t(size), "Group file %s: entry %d is named \"%s\", which is not a plain file name",
                          file, k, name);
            break;
        case GRP_BAD_LENGTH:
            std::snprintf(out, size_t(size), "Group file %s: entry %d (%s) has a negative length", file, k, name);
            break;
        case GRP_OPEN_FAIL: std::snprintf(out, size_t(size), "Group file %s cannot be opened", file); break;
        case GRP_FOREIGN:
            std::snprintf(out, size_t(size),
                          "Group file %s: entry %d is named \"%s\", which is not a file of the episode's file list",
                          file, k, name);
            break;
        // GRP_READ_FAIL and any unknown status share this message.
        default: std::snprintf(out, size_t(size), "Error reading from group file %s", file); break;
    }
}
