// Start-up and the main loop. The exit handler that starts the game is in
// launch.cpp.
#include "detect/detect.h"
#include "install/install.h"
#include "maps/maps.h"
#include "platform/platform.h"
#include "shell/launch.h"
#include "shell/shell.h"
#include "state/state.h"
#include "vars/dukedir.h"
#include "vars/vars.h"
#include "video/video.h"

#include <cstdio>
#include <string>

int vexm_main(int argc, char** argv) {
    const char* given = read_options(argc, argv);
    if (!platform_start()) return 1;
    vexmoor::vars_reset();
    // A relative folder on the command line names one in the start folder,
    // whichever folder the program then works in.
    std::string given_path = given ? given : "";
    char start[F_MAXPATH];
    bool started = f_getcwd(start, sizeof start) == 0;
    if (find_folders() && given && !f_isabsolute(given) && started) {
        // Joined as the host writes paths: the folder is stored and shown so.
        given_path = host_join(start, given);
        if (dukedir_unfit(given_path.c_str())) {
            prog_report(("vexm: \"" + given_path + "\" is not taken as the Duke directory: it is too long").c_str());
            prog_exit(1);
        }
    }
    mode13h(1);

    virmem = static_cast<uint8_t*>(mem_alloc(64000));
    if (!virmem)
        prog_fatal_as(FATAL_CLEAR | FATAL_WAIT_KEY, "\n\n\rInsufficient Memory for Off-Screen Buffer\n\n\r");
    sprites = static_cast<uint8_t*>(mem_alloc(64000));
    if (!sprites) prog_fatal("\nInsufficient Memory to load art\n");

    intro();
    flushkeys();
    launchmap[0] = 0;
    prog_atexit(launch_duke, false);  // never after a fatal end
    getdukedir();
    if (given) {
        // As if typed on the directory screen: kept, and stored with the flag.
        std::snprintf(dukedir, sizeof dukedir, "%s", given_path.c_str());
        putdukedir(inst_stat, dukedir);
    } else if (!dukedir_known()) {
        detect_dukedir();
    }

    for (;;) {
        int8_t choice = int8_t(main_menu());
        switch (choice) {
            case 1: vexm(); break;
            case 2: user_level(); break;
            case 3: change_dir(); break;
            case 4: credits(); break;
            case 5:
                mode13h(0);
                prog_exit(0);
        }
    }
}
