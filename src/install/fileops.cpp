// Copying one file between folders, deleting and renaming.
#include "install/copy.h"
#include "install/install.h"

#include "platform/platform.h"
#include "state/state.h"

#include <cstdio>

void backup(const char* file2copy, const char* fromdir, const char* todir) {
    char fdir[PATHLEN], tdir[PATHLEN], tmp[PATHLEN], real[PATHLEN];
    mustjoin(fdir, fromdir, file2copy);
    if (!f_exists(fdir)) return;

    int fromhere = f_open(fdir, F_READ);
    if (fromhere < 0) prog_fatal("\nError opening file %s for backing up\n", file2copy);
    long length = f_length(fromhere);
    // Room is checked before anything is written.
    space_check(length);

    // The copy takes the name its source has on disk, so that a game file
    // saved and restored comes back under exactly the name it had.
    if (f_realname(fdir, real, sizeof real) != 0) std::snprintf(real, sizeof real, "%s", file2copy);
    mustjoin(tdir, todir, real);

    // The copy is written under a temporary name and put in place whole:
    // whatever stops it, the target keeps what it held.
    int tothere = open_temp(todir, tmp);
    if (tothere < 0) prog_fatal("\nError creating backup file %s\n", file2copy);
    copy_blocks(fromhere, tothere, length, file2copy, false, tmp);
    f_close(fromhere);
    if (commit_temp(tothere, tmp, tdir, true) != 0) prog_fatal("\nError creating backup file %s\n", file2copy);
}

void killfile(const char* filename) {
    char fdir[PATHLEN];
    mustjoin(fdir, dukedir, filename);
    if (f_exists(fdir)) f_unlink(fdir);
}

void killbackup(const char* filename) {
    char dir[PATHLEN], fdir[PATHLEN];
    mustjoin(dir, dukedir, backup_dir);
    mustjoin(fdir, dir, filename);
    if (f_exists(fdir)) f_unlink(fdir);
}

void ren(const char* from, const char* to, const char* dir) {
    char fromdir[PATHLEN], todir[PATHLEN];
    mustjoin(fromdir, dir, from);
    mustjoin(todir, dir, to);
    f_rename(fromdir, todir);
}
