// Copying one file between folders.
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
    // whatever stops it, the target keeps what it held. It keeps the
    // source's permissions and times, so that a file saved and restored is
    // what it was.
    int tothere = open_temp(todir, tmp);
    if (tothere < 0) prog_fatal("\nError creating backup file %s\n", file2copy);
    copy_blocks(fromhere, tothere, length, file2copy, false, tmp);
    f_close(fromhere);
    finfo fi;
    if (f_info(fdir, &fi) == 0 && fi.kind == F_FILE && f_setinfo(tothere, &fi) != 0) {
        drop_temp(tothere, tmp);
        prog_fatal("\nError creating backup file %s\n", file2copy);
    }
    if (commit_temp(tothere, tmp, tdir, true) != 0) prog_fatal("\nError creating backup file %s\n", file2copy);
}
