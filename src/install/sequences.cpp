// The install and uninstall sequences over the managed names.
#include "install/copy.h"
#include "install/install.h"

#include "platform/platform.h"
#include "state/state.h"
#include "video/video.h"

#include <cstdint>

namespace {

// One key, with the 0 before an extended key's scan code read past.
void waitkey() {
    while (con_getch() == 0) {
    }
}

// A game file is saved once: a copy already in the backup folder is the
// game's own file, saved by an install that never finished or whose
// uninstall never ran, and what the game folder holds now may be the
// episode's.
void save(const char* name, const char* fulldir) {
    char saved[COPYPATH];
    joinpath(saved, fulldir, name);
    if (!f_exists(saved)) backup(name, dukedir, fulldir);
}

// What a copy cut short may have left in either folder.
void killtemps() {
    killfile(TMPNAME);
    killbackup(TMPNAME);
}

}  // namespace

void install(int version) {
    // The whole group file is checked before the game folder is touched.
    checkgroup(GROUPENTRIES, "");

    blit(0, 0, 0);
    present();
    deltypetext(160, 20,
                version == 0 ? "^INSTALLATION FOR V1.3D WILL NOW COMMENCE^"
                             : "^INSTALLATION FOR V1.4/V1.5 WILL NOW COMMENCE^",
                2, 0);
    deltypetext(160, 40, "BACKING UP CONFLICTING FILES...", 2, 0);

    char fulldir[COPYPATH];
    joinpath(fulldir, dukedir, BACKUPDIR);
    if (!f_exists(fulldir)) f_mkdir(fulldir);
    for (const char* name : gamescripts) save(name, fulldir);
    for (const char* name : gamescripts) killfile(name);
    for (const char* name : episodefiles) save(name, fulldir);

    deltypetext(160, 50, "INSTALLING AND EXTRACTING NEW FILES...", 2, 0);
    extract(GROUPENTRIES, "", dukedir);
    const char* const* set = scriptsets[version == 0 ? 0 : 1];
    for (int k = 0; k < 3; ++k) ren(set[k], gamescripts[k], dukedir);
    killtemps();

    ctypetext(160, 60, "100%", 2, virmem);
    deltypetext(160, 180, "^DONE^", 1, 0);
    deltypetext(160, 80, "^PLEASE NOTE THAT VEXMOOR IS NOW FULLY INSTALLED^", 2, 0);
    deltypetext(160, 100, "IN FUTURE, THERE IS NO NEED TO LOAD THIS PROGRAM TO PLAY", 2, 0);
    deltypetext(160, 110, "THE NEW LEVELS. SIMPLY RUNNING DUKE AS NORMAL WILL USE", 2, 0);
    deltypetext(160, 120, "OUR MODIFICATIONS AUTOMATICALLY.", 2, 0);
    deltypetext(160, 140, "IT WILL REMAIN THIS WAY UNTIL YOU SELECT UNINSTALL FROM THE MAIN MENU", 2, 0);
    deltypetext(160, 160, "^PLEASE DO NOT ATTEMPT TO REMOVE THE FILES ANY OTHER WAY^", 2, 0);

    inst_stat = 1;
    putinststat();
    waitkey();
}

void uninstall() {
    for (const char* name : episodefiles) killfile(name);

    char dukedirvexm[COPYPATH];
    joinpath(dukedirvexm, dukedir, BACKUPDIR);
    for (const char* name : episodefiles) backup(name, dukedirvexm, dukedir);
    for (const char* name : gamescripts) backup(name, dukedirvexm, dukedir);

    // Not installed from here on: the game's files are back. The flag goes
    // before the copies do, so that an uninstall stopped while deleting them
    // is never run again over the restored files.
    inst_stat = 0;
    putinststat();

    for (const char* name : episodefiles) killbackup(name);
    for (const char* name : gamescripts) killbackup(name);
    killtemps();
    f_rmdir(dukedirvexm);

    deltypetext(160, 180, "^DONE^", 1, 0);
    waitkey();
}
