// Taking the episode's files out of the group file, with the percentage done.
#include "install/bulist.h"
#include "install/copy.h"
#include "install/group.h"
#include "install/install.h"
#include "install/stage.h"

#include "platform/platform.h"
#include "video/video.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

staged_file* staging = nullptr;   // what a fatal end must remove
int nstaging = 0;
int handles[GROUPENTRIES];        // open while staged, -1 once closed

void stage_cleanup() {
    for (int k = 0; k < nstaging; ++k)
        if (handles[k] >= 0) f_close(handles[k]);
    drop_staged(staging, nstaging);
}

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

void drop_staged(staged_file* s, int n) {
    for (int k = 0; k < n; ++k)
        if (s[k].tmp[0]) {
            f_unlink(s[k].tmp);
            s[k].tmp[0] = 0;
        }
}

int stage_group(int num, const char* fromdir, const char* todir, staged_file* out) {
    char fdir[PATHLEN];
    mustjoin(fdir, fromdir, group_name);
    if (num > GROUPENTRIES) num = GROUPENTRIES;
    int fromhere = f_open(fdir, F_READ);
    if (fromhere < 0) prog_fatal("\nError opening file vexm.kgf for extracting\n");

    staging = out;
    nstaging = 0;
    prog_fatal_cleanup(stage_cleanup);
    grp_walk w;
    grp_begin(&w, fromhere);
    for (int curr = 1; curr <= num; ++curr) {
        // Nothing is written for an entry whose header is unsound or names
        // anything but a plain file in the target folder.
        if (grp_next(&w) != GRP_OK) group_fault(&w.at);
        staged_file& s = out[nstaging];
        std::memcpy(s.name, w.at.e.name, sizeof s.name);
        s.size = w.at.e.length;
        space_check(s.size);
        int h = open_temp(todir, s.tmp);
        if (h < 0) prog_fatal("\nError creating target file %s\n", s.name);
        bu_sum_state sum;
        bu_sum_begin(&sum, 2);
        // A failed copy removes this file itself; the cleanup the others.
        copy_blocks(fromhere, h, s.size, s.name, true, s.tmp, &sum);
        s.sum = bu_sum_end(&sum);
        handles[nstaging++] = h;
        // The disk starts on it now; the flushes below wait for all at once.
        f_writeout(h);
        progress(curr, num);
    }
    f_close(fromhere);
    for (int k = 0; k < nstaging; ++k) {
        bool ok = f_flush(handles[k]) == 0;
        ok = f_close(handles[k]) == 0 && ok;
        handles[k] = -1;
        if (!ok) prog_fatal("\nError creating target file %s\n", out[k].name);
    }
    prog_fatal_cleanup(nullptr);
    staging = nullptr;
    int n = nstaging;
    nstaging = 0;
    return n;
}

void extract(int num, const char* fromdir, const char* todir) {
    char fdir[PATHLEN];
    mustjoin(fdir, fromdir, group_name);
    if (!f_exists(fdir)) return;
    static staged_file files[GROUPENTRIES];
    int n = stage_group(num, fromdir, todir, files);
    for (int k = 0; k < n; ++k) {
        char tdir[PATHLEN];
        mustjoin(tdir, todir, files[k].name);
        // Into place over the file of that name, whatever its case: an
        // episode file never sits beside a game file under another case.
        if (f_replace(files[k].tmp, tdir) != 0) {
            drop_staged(files, n);
            prog_fatal("\nError creating target file %s\n", files[k].name);
        }
        files[k].tmp[0] = 0;
    }
    if (n > 0 && f_syncdir(todir) != 0) prog_fatal("\nError creating target file %s\n", files[n - 1].name);
}
