// The checks made before a sequence changes anything.
#include "install/plan.h"
#include "install/install.h"

#include "platform/platform.h"
#include "state/state.h"

#include <cstdio>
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

int managed_in(const char* dir, char names[][BU_NAME], int max) {
    char mask[PATHLEN];
    mustjoin(mask, dir, "*");
    int n = 0;
    ffblk f;
    for (int r = f_findfirst(mask, &f); r == 0; r = f_findnext(&f)) {
        if (std::strlen(f.ff_name) >= BU_NAME || !managed_name(f.ff_name)) continue;
        if (n == max) prog_fatal("\nToo many files of the episode's names in %s\n", dir);
        std::memcpy(names[n++], f.ff_name, std::strlen(f.ff_name) + 1);  // checked to fit above
    }
    return n;
}
