// Reading and writing the backup list.
#include "install/bulist.h"
#include "install/copy.h"
#include "install/install.h"

#include "platform/platform.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

const char* const MAGIC = "VEXM BACKUP LIST 1";
const char* const PHASES[] = {"", "INSTALLING", "INSTALLED", "RESTORED"};
enum { LISTMAX = 32768 };

char text[LISTMAX + 1];

// A name as the list may hold it: a managed name in some case.
bool good_name(const char* n) { return std::strlen(n) < BU_NAME && managed_name(n); }

bool parse(char* line, bulist* l) {
    char word[16], name[32];
    long size;
    uint64_t sum;
    if (std::sscanf(line, "%15s", word) != 1) return false;
    if (std::strcmp(word, "PHASE") == 0) {
        if (std::sscanf(line, "PHASE %15s", word) != 1) return false;
        for (int p = BU_INSTALLING; p <= BU_RESTORED; ++p)
            if (std::strcmp(word, PHASES[p]) == 0) l->phase = p;
        return l->phase != BU_NONE;
    }
    if (std::strcmp(word, "ORIGINAL") == 0) {
        if (std::sscanf(line, "ORIGINAL %31s", name) != 1 || !good_name(name) || l->norig >= BU_MAX) return false;
        std::memcpy(l->orig[l->norig++], name, std::strlen(name) + 1);  // good_name: it fits
        return true;
    }
    if (std::strcmp(word, "INSTALLED") == 0) {
        if (std::sscanf(line, "INSTALLED %31s %ld %" SCNx64, name, &size, &sum) != 3 || !good_name(name) ||
            size < 0 || l->ninst >= BU_MAX)
            return false;
        bu_file& f = l->inst[l->ninst++];
        std::memcpy(f.name, name, std::strlen(name) + 1);
        f.size = size;
        f.sum = sum;
        return true;
    }
    return false;
}

}  // namespace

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
            if (std::strcmp(line, MAGIC) != 0) return -1;
            first = false;
        } else if (!parse(line, l)) {
            return -1;
        }
        line = end + 1;
    }
    return !first && l->phase != BU_NONE ? 1 : -1;
}

bool bu_write(const char* budir, const bulist* l) {
    int n = std::snprintf(text, sizeof text, "%s\nPHASE %s\n", MAGIC, PHASES[l->phase]);
    for (int k = 0; k < l->norig && n < LISTMAX; ++k)
        n += std::snprintf(text + n, sizeof text - size_t(n), "ORIGINAL %s\n", l->orig[k]);
    for (int k = 0; k < l->ninst && n < LISTMAX; ++k)
        n += std::snprintf(text + n, sizeof text - size_t(n), "INSTALLED %s %ld %016" PRIx64 "\n", l->inst[k].name,
                           l->inst[k].size, l->inst[k].sum);
    if (n >= LISTMAX) return false;
    char tmp[PATHLEN], path[PATHLEN];
    mustjoin(path, budir, backup_list);
    int h = open_temp(budir, tmp);
    if (h < 0) return false;
    if (f_write(h, text, unsigned(n)) != n) {
        f_close(h);
        f_unlink(tmp);
        return false;
    }
    return commit_temp(h, tmp, path, true) == 0;
}

bool bu_isorig(const bulist* l, const char* name) {
    for (int k = 0; k < l->norig; ++k)
        if (std::strcmp(l->orig[k], name) == 0) return true;
    return false;
}

const bu_file* bu_installed(const bulist* l, const char* name) {
    for (int k = 0; k < l->ninst; ++k)
        if (std::strcmp(l->inst[k].name, name) == 0) return &l->inst[k];
    return nullptr;
}

bool file_sum(const char* path, long* size, uint64_t* sum) {
    static uint8_t buf[16384];
    int h = f_open(path, F_READ);
    if (h < 0) return false;
    uint64_t s = 14695981039346656037ull;  // FNV-1a, 64 bits
    long total = 0;
    for (;;) {
        int got = f_read(h, buf, sizeof buf);
        if (got < 0) {
            f_close(h);
            return false;
        }
        if (got == 0) break;
        for (int k = 0; k < got; ++k) s = (s ^ buf[k]) * 1099511628211ull;
        total += got;
    }
    f_close(h);
    *size = total;
    *sum = s;
    return true;
}
