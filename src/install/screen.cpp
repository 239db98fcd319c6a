// The installer screen behind main menu choice 1.
#include "install/install.h"

#include "platform/platform.h"
#include "state/state.h"
#include "vars/vars.h"
#include "video/video.h"

#include <cstring>

namespace {

// Every screen here starts from this redraw, so the text of the previous screen does not stay
// behind it.
void background() {
    blit(0, 0);
    present();
}

void options() {
    background();
    deltypetext(160, 15, "^VEXMOOR BY GRAYFERN^", 2, 0);
    deltypetext(160, 50, "^INSTALLATION OPTIONS^", 2, 0);
    deltypetext(55, 70, "^PRESS 1 TO PLAY VEXMOOR", 2, 1);
    deltypetext(55, 80, "^PRESS 2 TO INSTALL VERSION FOR DUKE NUKEM V1.3D", 2, 1);
    deltypetext(55, 90, "^PRESS 3 TO INSTALL VERSION FOR DUKE NUKEM V1.4 OR GREATER", 2, 1);
    deltypetext(55, 100, "^PRESS 4 TO UNINSTALL PREVIOUSLY INSTALLED VERSION", 2, 1);
    // Any nonzero inst_stat reads as installed; install and uninstall set it to 1 and 0, and the
    // outer loop redraws this line after each.
    deltypetext(160, 120, inst_stat == 0 ? "^VEXMOOR IS NOT CURRENTLY INSTALLED^" : "^VEXMOOR IS CURRENTLY INSTALLED^",
                2, 0);
    deltypetext(160, 180, "[ESCAPE RETURNS TO MAIN MENU]", 1, 0);
}

// The refusal stays until one key is read.
void refuse(const char* text) {
    // The refusal is drawn on the visible screen over the options page; the outer loop's next
    // options() call wipes it.
    ctypetext(160, 150, text, 2, vidmem);
    con_getch();
}

bool confirm_play() {
    background();
    deltypetext(160, 20, "^PLAY VEXMOOR^", 2, 0);
    deltypetext(160, 50, "WHEN GAME LOADS SELECT START NEW GAME", 2, 0);
    deltypetext(160, 60, "SELECT THE DIFFICULTY LEVEL AND CHOOSE EPISODE 1", 2, 0);
    deltypetext(160, 80, "PRESS Y TO PLAY, ALL OTHER KEYS RETURN", 2, 0);
    // Only Y or y confirms; any other key returns false and the options page comes back.
    int key = readkey();
    return key == 'Y' || key == 'y';
}

bool confirm_uninstall() {
    background();
    deltypetext(160, 20, "^UNINSTALL VEXMOOR^", 2, 0);
    deltypetext(160, 50, "PRESS Y TO UNINSTALL, ALL OTHER KEYS RETURN", 2, 0);
    int key = readkey();
    return key == 'Y' || key == 'y';
}

}  // namespace

void vexm() {
    // Without a known Duke directory the message waits for one key and the screen is never shown.
    if (!dukedir_known()) {
        ctypetext(160, 150, "PLEASE SELECT YOUR DUKE NUKEM DIRECTORY FIRST", 2, vidmem);
        ctypetext(160, 158, "(MENU OPTION 3)", 3, vidmem);
        con_getch();
        return;
    }

    loadart(0);
    blit(0, 0);
    instpal();
    present();
    Wait_Sec(3);
    fade2dim();

    for (;;) {
        options();
        // A key matching no choice leaves handled false, so the loop reads again without
        // redrawing; every matched key ends the inner loop and redraws the options.
        for (bool handled = false; !handled;) {
            int key = readkey();
            handled = true;
            if (key == '1') {
                if (inst_stat == 0) {
                    refuse("VEXMOOR MUST BE INSTALLED FIRST");
                } else if (confirm_play()) {
                    std::strcpy(launchmap, "nomap###");
                    mode13h(0);
                    prog_exit(0);
                }
            } else if (key == '2' || key == '3') {
                // Key 2 passes version 0 and key 3 passes version 1, which install uses to pick
                // the first or second script set.
                if (inst_stat == 1) refuse("VEXMOOR IS ALREADY INSTALLED");
                else install(key == '2' ? 0 : 1);
            } else if (key == '4') {
                if (inst_stat == 0) refuse("VEXMOOR IS NOT INSTALLED");
                else if (confirm_uninstall()) uninstall();
            } else if (key == KEY_ESCAPE) {
                // Escape is the only way out of both loops.
                return;
            } else {
                handled = false;
            }
        }
    }
}
