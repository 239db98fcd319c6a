// The checks made before a sequence changes anything.
#include "install/plan.h"
#include "install/install.h"

#include "platform/platform.h"
#include "state/state.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void plan_dirs(seqdirs* d) {
    std::snprintf(d->duke, PATHLEN, "%s", dukedir);
    if (std::strlen(dukedir) + 10 + BU_NAME > PATHLEN) prog_fatal("\nThe Duke directory %s is too long\n", dukedir);
    mustjoin(d->bu, d->duke, backup_dir);
    if (!f_isdir(d->duke)) prog_fatal("\nThe Duke directory %s cannot be found\n", dukedir);
}

int plan_lock(const seqdirs* d) {
    int h = f_lockdir(d->duke);
    if (h == -2)
        prog_fatal("\nAnother copy of vexm is installing or uninstalling in %s\nPlease let it finish, then try again\n",
              dukedir);
    if (h < 0) prog_fatal("\nThe Duke directory %s cannot be opened\n", dukedir);
    return h;
}

void plan_backupdir(const seqdirs* d) {
    int kind = f_kind(d->bu);
    char bu[PATHLEN];
    prog_showpath(d->bu, bu, sizeof bu);
    if (kind == F_LINK)
        prog_fatal("\n%s is a symbolic link, not a folder: nothing was changed\n"
                   "Please move it away and run %s again\n",
                   bu, prog_name());
    if (kind != F_NONE && kind != F_DIR)
        prog_fatal("\n%s is not a folder: nothing was changed\nPlease move it away and run %s again\n", bu,
                   prog_name());
}

void plan_list(const seqdirs* d, bulist* l) {
    *l = bulist{};
    if (f_kind(d->bu) != F_DIR) return;
    if (bu_read(d->bu, l) < 0) {
        char list[PATHLEN];
        mustjoin(list, d->bu, backup_list);
        prog_fatal("\nThe backup list %s cannot be read: nothing was changed\n",
                   prog_showpath(list, list, sizeof list));
    }
}

void plan_room_for(const seqdirs* d, const char* name) {
    char p[PATHLEN];
    mustjoin(p, d->duke, name);
    int kind = f_kind(p);
    if (kind == F_DIR || kind == F_OTHER)
        prog_fatal("\n%s in the Duke directory is not a file: nothing was changed\n"
              "Please move it away and run %s again\n",
              name, prog_name());
}

namespace {

struct found_names {
    const char* dir;
    char (*names)[BU_NAME];
    int n, max;
    found_temps* temps;
};

void note_managed(const char* name, void* ctx) {
    auto* f = static_cast<found_names*>(ctx);
    if (f_istemp(name)) {
        if (f->temps) note_temp(f->temps, name);
        return;
    }
    if (std::strlen(name) >= BU_NAME || !managed_name(name)) return;
    if (f->n == f->max) prog_fatal("\nToo many files of the episode's names in %s\n", f->dir);
    std::memcpy(f->names[f->n++], name, std::strlen(name) + 1);  // checked to fit above
}

}  // namespace

int managed_in(const char* dir, char names[][BU_NAME], int max, found_temps* temps) {
    if (temps) temps->n = 0;
    found_names f{dir, names, 0, max, temps};
    // The names asked for: every managed name, in lower case.
    static const char* managed[3 + 36];
    int nmanaged = 0;
    for (const char* n : gamescripts) managed[nmanaged++] = n;
    for (const char* n : episodefiles) managed[nmanaged++] = n;
    // A folder that cannot be read is not an empty one: taking it for one
    // would lose the files it holds. A listing kept from an earlier
    // sequence serves when the folder has not moved since; every name this
    // program writes or removes is looked up on its own first, so a name
    // another program added unseen is kept, never replaced.
    if (f_eachof(dir, managed, nmanaged, note_managed, &f) < 0) prog_fatal("\nThe folder %s cannot be read: nothing was changed\n", dir);
    // Files and links only, in one order whatever the folder's.
    int n = 0;
    for (int k = 0; k < f.n; ++k) {
        char p[PATHLEN];
        mustjoin(p, dir, names[k]);
        int kind = f_kindexact(p);
        if (kind == F_FILE || kind == F_LINK) std::memmove(names[n++], names[k], BU_NAME);
    }
    std::qsort(names, size_t(n), BU_NAME, [](const void* a, const void* b) {
        return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b));
    });
    return n;
}
