// Reading and writing the backup list, and the checksum it records.
#include "install/bulist.h"
#include "install/copy.h"
#include "install/install.h"

#include "platform/platform.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace {

// Reads and writes the backup list, a text file in the backup folder: a magic line naming version
// 1 or 2, one PHASE line, then ORIGINAL and INSTALLED lines, each ended by a newline. bu_read
// parses it into a bulist and returns -1 on any line outside that grammar; bu_write renders a
// bulist into the same static buffer and commits it through a temporary file. The file checksum is
// FNV-1a for version 1 lists and XXH3 otherwise, fed through bu_sum_begin, bu_sum_add and
// bu_sum_end.
const char* const MAGIC[] = {nullptr, "VEXM BACKUP LIST 1", "VEXM BACKUP LIST 2"};
const char* const PHASES[] = {"", "INSTALLING", "INSTALLED", "RESTORED"};
// An INSTALLED line has at most six words, so WORDS leaves room; a seventh word passes split but
// fails in parse.
enum { LISTMAX = 32768, WORDS = 7 };

// One byte past LISTMAX, so a read of LISTMAX + 1 bytes can tell an oversized list and still hold
// the closing zero; shared by bu_read and bu_write.
char text[LISTMAX + 1];

// A name as the list may hold it: a managed name in some case.
bool good_name(const char* n) { return std::strlen(n) < BU_NAME && managed_name(n); }

// A whole number in `base` with no sign, no spaces and no more digits than
// its range has: anything else is not a number this program wrote.
bool number(const char* s, int base, unsigned long long max, unsigned long long* out) {
    if (!*s) return false;
    unsigned long long v = 0;
    for (; *s; ++s) {
        int d = *s >= '0' && *s <= '9' ? *s - '0' : base == 16 && *s >= 'a' && *s <= 'f' ? *s - 'a' + 10 : -1;
        if (d < 0) return false;
        // Refuses before v * base + d would pass max: for base 10 and max 255, v = 25 and d = 6
        // give (255 - 6) / 10 = 24 < 25, so 256 is refused.
        if (v > (max - unsigned(d)) / unsigned(base)) return false;
        v = v * unsigned(base) + unsigned(d);
    }
    *out = v;
    return true;
}

// Splits a line at single spaces; the number of words, or -1 when there
// are more than `most` or two spaces stand together.
int split(char* line, char* words[], int most) {
    int n = 0;
    for (char* p = line;;) {
        // Checked before each word is stored, so a line with more than `most` words never writes
        // past `words`.
        if (n == most) return -1;
        words[n++] = p;
        char* sp = std::strchr(p, ' ');
        if (!sp) break;
        *sp = 0;
        p = sp + 1;
    }
    // An empty word comes from two spaces together or a leading or trailing space.
    for (int k = 0; k < n; ++k)
        if (!*words[k]) return -1;
    return n;
}

bool parse(char* line, bulist* l) {
    char* w[WORDS];
    int n = split(line, w, WORDS);
    if (n < 2) return false;
    if (std::strcmp(w[0], "PHASE") == 0) {
        // A second PHASE line is refused; an unknown phase word leaves phase at BU_NONE, which
        // fails.
        if (n != 2 || l->phase != BU_NONE) return false;
        for (int p = BU_INSTALLING; p <= BU_RESTORED; ++p)
            if (std::strcmp(w[1], PHASES[p]) == 0) l->phase = p;
        return l->phase != BU_NONE;
    }
    if (!good_name(w[1])) return false;
    // A repeated original fails, as does one past BU_MAX.
    if (std::strcmp(w[0], "ORIGINAL") == 0) return n == 2 && !bu_isorig(l, w[1]) && bu_addorig(l, w[1]);
    if (std::strcmp(w[0], "INSTALLED") != 0 || l->ninst >= BU_MAX || bu_installed(l, w[1])) return false;
    unsigned long long size, sum, id = 0, mtime = 0;
    bool with_id = n == 6;
    // Six words add the id and mtime, allowed only in version 2 lists; four words are size and sum
    // alone, allowed in either.
    if ((n != 4 && !with_id) || (with_id && l->version < 2)) return false;
    // Size is capped at INT64_MAX so the cast to long long is exact; hex digits are lowercase
    // only, as bu_write prints them.
    if (!number(w[2], 10, INT64_MAX, &size) || !number(w[3], 16, UINT64_MAX, &sum)) return false;
    if (with_id && (!number(w[4], 16, UINT64_MAX, &id) || !number(w[5], 10, INT64_MAX, &mtime))) return false;
    bu_file& f = l->inst[l->ninst++];
    std::memcpy(f.name, w[1], std::strlen(w[1]) + 1);  // good_name: it fits
    f.size = (long long)size;
    f.sum = sum;
    f.has_id = with_id;
    f.id = id;
    f.mtime = (long long)mtime;
    return true;
}

}  // namespace

// Returns 0 when there is no list, 1 for a well-formed list with a phase, -1 otherwise; *l is
// cleared first in every case.
int bu_read(const char* budir, bulist* l) {
    *l = bulist{};
    char path[PATHLEN];
    mustjoin(path, budir, backup_list);
    if (f_kind(path) == F_NONE) return 0;
    int h = f_open(path, F_READ | F_NOFOLLOW);
    if (h < 0) return -1;
    int got = f_read(h, text, LISTMAX + 1);
    f_close(h);
    if (got < 0 || got > LISTMAX) return -1;
    text[got] = 0;
    if (std::strlen(text) != size_t(got)) return -1;  // a zero byte: not ours
    char* line = text;
    bool first = true;
    while (*line) {
        char* end = std::strchr(line, '\n');
        if (!end) return -1;  // cut short
        *end = 0;
        if (first) {
            for (int v = 1; v <= 2; ++v)
                if (std::strcmp(line, MAGIC[v]) == 0) l->version = v;
            if (l->version == 0) return -1;
            first = false;
        } else if (!parse(line, l)) {
            return -1;
        }
        line = end + 1;
    }
    // A file holding only the magic line, or nothing, has no phase and fails.
    return !first && l->phase != BU_NONE ? 1 : -1;
}

bool bu_write(const char* budir, const bulist* l) {
    // Version 1 lists keep the version 1 magic and drop id and mtime; any other version is written
    // as version 2.
    int n = std::snprintf(text, sizeof text, "%s\nPHASE %s\n", MAGIC[l->version == 1 ? 1 : 2], PHASES[l->phase]);
    // Each snprintf runs only while n < LISTMAX, so its size argument stays positive; an overlong
    // list then fails at the check below without touching the file.
    for (int k = 0; k < l->norig && n < LISTMAX; ++k)
        n += std::snprintf(text + n, sizeof text - size_t(n), "ORIGINAL %s\n", l->orig[k]);
    for (int k = 0; k < l->ninst && n < LISTMAX; ++k) {
        const bu_file& f = l->inst[k];
        n += std::snprintf(text + n, sizeof text - size_t(n), "INSTALLED %s %lld %016" PRIx64, f.name, f.size, f.sum);
        if (f.has_id && l->version != 1 && n < LISTMAX)
            n += std::snprintf(text + n, sizeof text - size_t(n), " %llx %lld", f.id, f.mtime);
        if (n < LISTMAX) n += std::snprintf(text + n, sizeof text - size_t(n), "\n");
    }
    if (n >= LISTMAX) return false;
    char tmp[PATHLEN], path[PATHLEN];
    mustjoin(path, budir, backup_list);
    int h = open_temp(budir, tmp);
    if (h < 0) return false;
    if (f_write(h, text, unsigned(n)) != n) {
        drop_temp(h, tmp);
        return false;
    }
    // The backup folder is flushed after the commit so the new name of the list is on disk too.
    return commit_temp(h, tmp, path, true) == 0 && f_syncdir(budir) == 0;
}

bool bu_isorig(const bulist* l, const char* name) {
    for (int k = 0; k < l->norig; ++k)
        if (std::strcmp(l->orig[k], name) == 0) return true;
    return false;
}

bool bu_addorig(bulist* l, const char* name) {
    if (l->norig >= BU_MAX || std::strlen(name) >= BU_NAME) return false;
    std::memcpy(l->orig[l->norig++], name, std::strlen(name) + 1);
    return true;
}

const bu_file* bu_installed(const bulist* l, const char* name) {
    for (int k = 0; k < l->ninst; ++k)
        if (std::strcmp(l->inst[k].name, name) == 0) return &l->inst[k];
    return nullptr;
}

void bu_sum_begin(bu_sum_state* s, int version) {
    s->version = version;
    s->fnv = 14695981039346656037ull;  // FNV-1a, 64 bits
    s->xxh = nullptr;
    if (version != 1) {
        // One sum at a time: the state is the program's own, never freed.
        static XXH3_state_t state;
        s->xxh = &state;
        XXH3_64bits_reset(&state);
    }
}

void bu_sum_add(bu_sum_state* s, const void* data, unsigned size) {
    if (s->version == 1) {
        const uint8_t* b = static_cast<const uint8_t*>(data);
        for (unsigned k = 0; k < size; ++k) s->fnv = (s->fnv ^ b[k]) * 1099511628211ull;
    } else {
        XXH3_64bits_update(static_cast<XXH3_state_t*>(s->xxh), data, size);
    }
}

uint64_t bu_sum_end(bu_sum_state* s) {
    if (s->version == 1) return s->fnv;
    return s->xxh ? XXH3_64bits_digest(static_cast<XXH3_state_t*>(s->xxh)) : 0;
}

// Sums the whole file in COPYBLOCK reads; on a read error the file is closed and size and sum are
// left untouched. The static buffer makes this, like the XXH3 state, one call at a time.
bool file_sum(const char* path, int version, long long* size, uint64_t* sum) {
    static uint8_t buf[COPYBLOCK];
    int h = f_open(path, F_READ);
    if (h < 0) return false;
    bu_sum_state s;
    bu_sum_begin(&s, version);
    long long total = 0;
    for (;;) {
        int got = f_read(h, buf, sizeof buf);
        if (got < 0) {
            f_close(h);
            return false;
        }
        if (got == 0) break;
        bu_sum_add(&s, buf, unsigned(got));
        total += got;
    }
    f_close(h);
    *size = total;
    *sum = bu_sum_end(&s);
    return true;
}
