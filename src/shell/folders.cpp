// Where the program's files are, decided once at start-up. The data
// (loader.kaf, vexm.kgf) is read from the current folder when it holds the
// art file; else from the folder of the program's own file, or from the
// data folder of an installed copy (share/vexmoor beside bin/), which then
// becomes the current folder, so that every relative name (the Duke
// directory in vexm.kif among them) means what it means when the program
// is started there. The state (vexm.kif and the screenshots) stays in that
// folder when it can be written, else goes to the per-user folder.
#include "platform/platform.h"
#include "shell/shell.h"
#include "vars/files.h"
#include "vars/vars.h"

#include <cstdio>
#include <string>

#ifndef VEXM_SHARE_FROM_BIN
#define VEXM_SHARE_FROM_BIN "../share/vexmoor/"
#endif

namespace {

// A file can be made in the folder `dir`: tried, not guessed, so that a
// read-only medium, permissions and access lists all count.
bool writable(const char* dir) {
    char tmp[STATEPATH];
    int h = f_opentemp(dir, tmp, sizeof tmp);
    if (h < 0) return false;
    f_close(h);
    f_unlink(tmp);
    return true;
}

bool data_folder() {
    if (f_isfile(art_name)) return false;
    const std::string own = prog_ownfolder();
    if (own.empty()) return false;   // the art file's absence is reported when it is read
    for (const std::string& dir : {own, own + VEXM_SHARE_FROM_BIN}) {
        if (!f_isfile((dir + art_name).c_str()) || f_chdir(dir.c_str()) != 0) continue;
        char cwd[STATEPATH];
        if (f_getcwd(cwd, sizeof cwd) == 0) prog_shotfolder(cwd);
        return true;
    }
    return false;
}

void state_folder() {
    if (writable(".")) return;
    const std::string user = prog_userfolder();
    if (user.empty() || user.size() + sizeof kif_name > sizeof kif_path) return;
    std::snprintf(kif_path, sizeof kif_path, "%s%s", user.c_str(), kif_name);
    prog_shotfolder(user.c_str());
}

}  // namespace

bool find_folders() {
    bool moved = data_folder();
    state_folder();
    return moved;
}
