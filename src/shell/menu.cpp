// The main menu: five options, a cursor moved by the arrows or the digits.
#include "platform/platform.h"
#include "shell/shell.h"
#include "state/state.h"
#include "vars/vars.h"
#include "video/video.h"

#include <cstring>

namespace {

// The directory window, and the cells its path has: a cell is 4 pixels, its
// glyph inked on the last three, and the last cell stays left of the
// window's inner outline (x 238). 28 cells, the longest typed path.
enum { dirbox_x = 80, dirbox_w = 160, dir_x = 125, dir_cells = (dirbox_x + dirbox_w - 2 - dir_x) / 4 };
static_assert(int(dir_cells) >= int(TYPED_MAX), "a typed path is drawn whole");

}  // namespace

int main_menu() {
    const int max = 5;
    int curr = 1;
    int key = -1;  // no key yet

    std::memset(virmem, 0, 64000);
    loadart(1);
    blit(0, 0);
    menupal();
    window(100, 44, 120, 56);
    boxf(102, 46, 117, 7, 1, virmem);
    typetext(140, 48, "MAIN MENU", 2, virmem);
    typetext(110, 58, "1.VEXMOOR", 2, virmem);
    typetext(110, 66, "2.PLAY USER LEVEL", 2, virmem);
    typetext(110, 74, "3.SELECT DUKE DIRECTORY", 2, virmem);
    typetext(110, 82, "4.CREDITS", 2, virmem);
    typetext(110, 90, "5.QUIT", 2, virmem);
    ctypetext(160, 15, "KORU-INSTALL UTILITY V1.0 FOR GRAYFERN BY DRELLOW", 2, virmem);
    ctypetext(160, 181, "PLEASE SELECT AN OPTION USING CURSOR OR NUMBER KEYS", 2, virmem);
    rule_lines(virmem);
    window(dirbox_x, 105, dirbox_w, 16);
    typetext(85, 112, "DUKE DIR=", 2, virmem);
    char shown[dir_cells + 1];
    dukedir_shown(shown, dir_cells, dukedir);
    typetext(dir_x, 112, shown, 2, virmem);
    present();

    for (;;) {
        if (key == KEY_UP) {
            if (--curr < 1) curr = max;
        } else if (key == KEY_DOWN) {
            if (++curr > max) curr = 1;
        } else if (key >= '1' && key <= '5') {
            curr = key - '0';
        } else if (key == KEY_ESCAPE) {
            return 5;
        }
        present_part(12000, 25000);
        Wait_Vbl();
        typetext(105, curr * 8 + 50, "@", 4, vidmem);
        key = int8_t(readkey());
        if (key == KEY_ENTER) return curr;
    }
}
