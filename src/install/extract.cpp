// Taking the episode's files out of the group file, with the percentage done.
#include "install/copy.h"
#include "install/group.h"
#include "install/install.h"

#include "platform/platform.h"
#include "vars/vars.h"
#include "video/video.h"

#include <cstdint>
#include <cstdio>

namespace {

[[noreturn]] void group_fault(const grp_fault* at) {
    char msg[200];
    grp_describe(at, group_name, msg, sizeof msg);
    prog_fatal("\n%s\n", msg);
}

void progress(int curr, int num) {
    present();
    float perc = float(double(curr) / double(num) * 100.0);
    char tempo[30];
    std::snprintf(tempo, sizeof tempo, "%d%%", int(perc));
    ctypetext(160, 60, tempo, 2, vidmem);
}

}  // namespace

void checkgroup(int num, const char* fromdir, grp_entry* list) {
    char fdir[PATHLEN];
    mustjoin(fdir, fromdir, group_name);
    // Without its files an install would only take the game's scripts away.
    if (f_kind(fdir) == F_NONE) prog_fatal("\nThe group file vexm.kgf was not found: nothing was installed\n");
    grp_fault at;
    grp_entry own[GROUPENTRIES];
    if (!list && num <= GROUPENTRIES) list = own;
    int st = grp_check(fdir, num, &at, list);
    if (st == GRP_OPEN_FAIL) prog_fatal("\nError opening file vexm.kgf for extracting\n");
    if (st != GRP_OK) group_fault(&at);
    // Only files of the episode: anything else would overwrite a player's
    // file that no list saves, and stay behind after the uninstall.
    for (int k = 0; list && k < num; ++k)
        if (!episode_name(list[k].name)) {
            at = grp_fault{GRP_FOREIGN, k + 1, list[k]};
            group_fault(&at);
        }
}

void checkscripts(const grp_entry* list, int num) {
    for (const auto& set : scriptsets)
        for (const char* script : set) {
            bool found = false;
            for (int k = 0; k < num && !found; ++k) found = same_name(list[k].name, script);
            if (!found) prog_fatal("\nGroup file vexm.kgf lacks %s, a script of the episode, among its first %d entries\n",
                              script, num);
        }
}

void extract(int num, const char* fromdir, const char* todir) {
    char fdir[PATHLEN], tdir[PATHLEN], tmp[PATHLEN];
    mustjoin(fdir, fromdir, group_name);
    if (!f_exists(fdir)) return;
    int fromhere = f_open(fdir, F_READ);
    if (fromhere < 0) prog_fatal("\nError opening file vexm.kgf for extracting\n");

    grp_walk w;
    grp_begin(&w, fromhere);
    for (int16_t curr = 1; curr <= int16_t(num); ++curr) {
        // Nothing is written for an entry whose header is unsound or names
        // anything but a plain file in the target folder.
        if (grp_next(&w) != GRP_OK) group_fault(&w.at);
        const char* file2copy = w.at.e.name;
        long length = w.at.e.length;
        mustjoin(tdir, todir, file2copy);

        space_check(length);
        int tothere = open_temp(todir, tmp);
        if (tothere < 0) prog_fatal("\nError creating target file %s\n", file2copy);
        copy_blocks(fromhere, tothere, length, file2copy, true, tmp);
        // Into place over the file of that name, whatever its case: an
        // episode file never sits beside a game file under another case.
        if (commit_temp(tothere, tmp, tdir, false) != 0) prog_fatal("\nError creating target file %s\n", file2copy);
        progress(curr, num);
    }
    f_close(fromhere);
}
