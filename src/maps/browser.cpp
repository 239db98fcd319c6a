// The map browser: the Duke directory's maps, 80 to a page in four columns
// of twenty, an "@" pointer moved over them, Enter for a map's facts.
#include "maps/filelist.h"
#include "state/paths.h"
#include "state/state.h"
#include "maps/maps.h"
#include "platform/platform.h"
#include "vars/vars.h"
#include "video/video.h"

#include <cstdio>

namespace {

// Names are shortened to 16 cells: the last column ends at the screen's
// edge, and in the others this keeps a gap before the next column's pointer.
void drawname(int x, int y, const char* name) {
    char shown[SHORTNAME];
    shortname(shown, name);
    typetext(x, y, shown, 3, virmem);
}

// Composes the page in the off-screen buffer. False when there is no map to
// show (the "NO MAPS FOUND" page is then on the screen).
bool drawpage(int16_t current_page, int16_t no_of_pages) {
    char temp[50];
    blit(0, 0);
    typetext(82, 15, "SELECT A LEVEL TO PLAY AND PRESS RETURN", 2, virmem);
    typetext(88, 181, "USE PAGE UP/PAGE DOWN TO SELECT PAGE", 2, virmem);
    ctypetext(160, 166, "PRESS ESCAPE TO RETURN TO MAIN MENU", 2, virmem);
    typetext(255, 181, "PAGE   OF   ", 2, virmem);
    rule_lines(virmem);
    std::snprintf(temp, sizeof temp, "%d", current_page + 1);
    typetext(275, 181, temp, 2, virmem);
    std::snprintf(temp, sizeof temp, "%d", no_of_pages);
    typetext(295, 181, temp, 2, virmem);

    if (vexmoor::index == 0) {
        ctypetext(160, 30, "NO MAPS FOUND", 2, virmem);
        present();
        return false;
    }
    int digits = std::snprintf(temp, sizeof temp, "%d", vexmoor::index);
    typetext(144 - 4 * digits, 30, temp, 2, virmem);
    typetext(148, 30, vexmoor::index == 1 ? "MAP FOUND" : "MAPS FOUND", 2, virmem);

    int x = 15, y = 41;
    for (int q = 0; holdsname(current_page * 80 + q); ++q) {
        drawname(x, y, filelist[current_page * 80 + q].name);
        y += 6;
        if (y > 160) {
            y = 41;
            x += 80;
            if (x > 280) break;
        }
    }
    return true;
}

}  // namespace

void user_level() {
    if (!dukedir_known()) {
        ctypetext(160, 150, "PLEASE SELECT YOUR DUKE DIRECTORY FIRST", 2, vidmem);
        ctypetext(160, 158, "(MENU OPTION 3)", 3, vidmem);
        con_getch();
        return;
    }
    // A mask that does not fit lists nothing: the page says "NO MAPS FOUND".
    char fulldir[PATHLEN];
    dukepath(fulldir, "*.map");
    getcurrfilelist(fulldir);
    menupal();
    int16_t no_of_pages = int16_t((vexmoor::index - 1) / 80 + 1);
    int16_t current_page = 0;
    loadart(1);

    for (;;) {
        if (!drawpage(current_page, no_of_pages)) {
            con_getch();
            return;
        }
        int16_t cs = int16_t(current_page * 80), cx = 10, cy = 41;
        bool change_page = false;
        while (!change_page) {
            Wait_Vbl();
            present();
            typetext(cx, cy, "@", 4, vidmem);
            char key = char(readkey());
            switch (key) {
                case KEY_UP:
                    if (cy > 41 && holdsname(cs - 1)) cy -= 6, cs -= 1;
                    break;
                case KEY_DOWN:
                    if (cy < 155 && holdsname(cs + 1)) cy += 6, cs += 1;
                    break;
                case KEY_LEFT:
                    if (cx > 10 && holdsname(cs - 20)) cx -= 80, cs -= 20;
                    break;
                case KEY_RIGHT:
                    if (cx < 240 && holdsname(cs + 20)) cx += 80, cs += 20;
                    break;
                case KEY_PAGEUP:
                    if (--current_page < 0) current_page = 0;
                    else change_page = true;
                    break;
                case KEY_PAGEDOWN:
                    if (++current_page > no_of_pages - 1) current_page = int16_t(no_of_pages - 1);
                    else change_page = true;
                    break;
                case KEY_ENTER:
                    info(filelist[cs].name);
                    change_page = true;
                    break;
                case KEY_ESCAPE:
                    return;
            }
        }
    }
}
