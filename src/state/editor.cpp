// The one-line editor of the directory screen. Characters go straight onto
// the screen in the input field at y 92..97, from x 104, 4 pixels apart.
#include "platform/platform.h"
#include "state/state.h"
#include "vars/vars.h"
#include "video/video.h"

int editpath(char* path) {
    int cx = EDIT_X, c = 0;
    char key[2] = {0, 0};
    int8_t k;
    do {
        k = int8_t(readkey());
        if (k == KEY_ESCAPE) return 0;
        k = int8_t(ascii_upper(char(k)));
        key[0] = char(k);
        if (k == KEY_BACKSPACE && cx > EDIT_X) {
            cx -= 4;
            boxf(cx, 92, 4, 6, 0, vidmem);
            --c;
        } else if (cx < EDIT_BOUND && typed_char(k)) {
            typetext(cx, 94, key, 2, vidmem);
            cx += 4;
            path[c++] = char(k);
        }
    } while (k != KEY_ENTER);
    path[c] = 0;
    return 1;
}
