// The one-line editor of the directory screen. Characters go straight onto
// the screen in the input field at y 92..97, from x 104, 4 pixels apart.
#include "platform/platform.h"
#include "state/state.h"
#include "video/video.h"

int editpath(char* path) {
    int cx = EDIT_X, c = 0;
    char key[2] = {0, 0};
    int8_t k;
    do {
        k = int8_t(readkey());
        if (k == 27) return 0;
        if (k >= 'a' && k <= 'z') k = int8_t(k - 'a' + 'A');
        key[0] = char(k);
        if (k == 8 && cx > EDIT_X) {
            cx -= 4;
            boxf(cx, 92, 4, 6, 0, vidmem);
            --c;
        } else if (cx < EDIT_BOUND && typed_char(k)) {
            typetext(cx, 94, key, 2, vidmem);
            cx += 4;
            path[c++] = char(k);
        }
    } while (k != 13);
    path[c] = 0;
    return 1;
}
