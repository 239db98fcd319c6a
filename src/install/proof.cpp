// The proof that a file is the install's own.
#include "install/proof.h"
#include "install/copy.h"
#include "install/group.h"
#include "install/install.h"

#include "platform/platform.h"

#include <cstring>

namespace {

struct located {
    grp_entry e;
    long data;  // where its bytes start in the group file
};
located entries[GROUPENTRIES];
int nentries = -1;  // -1: not read yet

void read_entries() {
    nentries = 0;
    int h = f_open(group_name, F_READ);
    if (h < 0) return;  // no group file: nothing is proved by it
    grp_walk w;
    grp_begin(&w, h);
    while (nentries < GROUPENTRIES && grp_next(&w) == GRP_OK) {
        entries[nentries++] = located{w.at.e, w.data};
        if (grp_skip(&w) != GRP_OK) break;
    }
    f_close(h);
}

// True when the file at `path` (`name`), `size` bytes long, holds exactly
// the bytes of the entry. A file that cannot be read proves nothing either
// way: that ends the program, rather than keep or delete on a guess.
bool same_bytes(const char* path, const char* name, long long size, const located& at) {
    static uint8_t a[COPYBLOCK], b[COPYBLOCK];
    if (size != at.e.length) return false;
    int f = f_open(path, F_READ);
    if (f < 0) prog_fatal("\nError reading file %s\n", name);
    int g = f_open(group_name, F_READ);
    if (g < 0 || f_seek(g, at.data, F_SEEK_SET) != at.data) {
        f_close(f);
        prog_fatal("\nError opening file vexm.kgf for extracting\n");
    }
    bool same = true;
    for (long left = at.e.length; same && left > 0;) {
        unsigned block = unsigned(left > long(COPYBLOCK) ? long(COPYBLOCK) : left);
        int x = f_read(f, a, block), y = f_read(g, b, block);
        if (x < 0 || y != int(block)) {
            f_close(f), f_close(g);
            prog_fatal("\nError reading file %s\n", x < 0 ? name : group_name);
        }
        same = x == int(block) && std::memcmp(a, b, block) == 0;
        left -= long(block);
    }
    if (same) same = f_read(f, a, 1) == 0;  // and not a byte more
    f_close(g);
    f_close(f);
    return same;
}

// The entry names that stand for `name` in the Duke directory.
bool stands_for(const char* entry, const char* name) {
    if (same_name(entry, name)) return true;
    for (int k = 0; k < 3; ++k)
        if (same_name(name, gamescripts[k]))
            return same_name(entry, scriptsets[0][k]) || same_name(entry, scriptsets[1][k]);
    return false;
}

}  // namespace

void proof_reset() { nentries = -1; }

bool same_file(const seqdirs* d, const bu_file* rec, const char* name) {
    char p[PATHLEN];
    mustjoin(p, d->duke, name);
    finfo fi;
    return rec->has_id && f_info(p, &fi) == 0 && fi.kind == F_FILE && fi.id == rec->id && fi.size == rec->size &&
           fi.mtime == rec->mtime;
}

bool group_copy(const seqdirs* d, const char* name) {
    char p[PATHLEN];
    mustjoin(p, d->duke, name);
    finfo fi;
    if (f_info(p, &fi) != 0 || fi.kind != F_FILE) return false;
    if (nentries < 0) read_entries();
    for (int k = 0; k < nentries; ++k)
        if (stands_for(entries[k].e.name, name) && same_bytes(p, name, fi.size, entries[k])) return true;
    return false;
}

bool put_there(const seqdirs* d, const bulist* l, const char* name) {
    if (const bu_file* rec = bu_installed(l, name)) {
        if (same_file(d, rec, name)) return true;
        char p[PATHLEN];
        mustjoin(p, d->duke, name);
        finfo fi;
        if (f_info(p, &fi) != 0 || fi.kind != F_FILE || fi.size != rec->size) return false;
        long long size;
        uint64_t sum;
        if (!file_sum(p, l->version, &size, &sum)) prog_fatal("\nError reading file %s\n", name);
        return size == rec->size && sum == rec->sum;
    }
    // A finished install recorded everything it put there.
    if (l->phase == BU_INSTALLED) return false;
    return group_copy(d, name);
}
