// The directory entry screen (main menu option 3): the user types the game
// folder; it is taken when it can be entered and holds the game.
#include "platform/platform.h"
#include "state/state.h"
#include "vars/vars.h"
#include "video/video.h"

#include <cstring>

namespace {

void drawscreen() {
    blit(0, 0);
    window(100, 79, 120, 32);
    boxf(102, 81, 117, 7, 1, virmem);
    boxf(102, 103, 117, 7, 1, virmem);
    boxf(104, 92, 113, 7, 0, virmem);
    typetext(131, 83, "SYSTEM REQUEST", 2, virmem);
    typetext(108, 105, "ENTER PATH, E.G. C:\\DUKE3D", 2, virmem);
    typetext(96, 15, "DUKE NUKEM 3D PATH CONFIGURATION", 2, virmem);
    typetext(28, 181, "PLEASE ENTER THE FULLY QUALIFIED PATH OF YOUR DUKE NUKEM DIRECTORY", 2, virmem);
    ctypetext(160, 160, "LEAVE BLANK AND PRESS ENTER TO ABORT", 2, virmem);
    rule_lines(virmem);
    present();
}

}  // namespace

void change_dir() {
    char path[TYPED_MAX + 1];
    menupal();
    loadart(1);
    for (;;) {
        drawscreen();
        if (!editpath(path) || path[0] == 0) return;
        int r = game_in(path);
        if (r == GAME_IN) {
            std::strcpy(dukedir, path);
            putdukedir(inst_stat, dukedir);
            return;
        }
        if (r == NO_FOLDER) {
            ctypetext(160, 130, "ERROR: DIRECTORY WAS NOT FOUND", 2, vidmem);
        } else {
            ctypetext(160, 130, "DUKE3D.EXE WAS NOT FOUND IN THIS DIRECTORY!", 2, vidmem);
            ctypetext(160, 140, "PLEASE ENTER FULL PATH OF YOUR DUKE NUKEM DIRECTORY", 2, vidmem);
        }
        con_getch();   // one byte: an extended key's scan code is left for the editor
    }
}
