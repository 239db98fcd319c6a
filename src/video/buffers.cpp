// The three buffers, the display mode, retrace waits, presents and the
// user-interface colour sets.
#include "vars/vars.h"
#include "video/video.h"
#include "platform/platform.h"

#include <cstring>


void mode13h(int state) {
    if (state == 1) vga_setmode(VGA_13H);
    else if (state == 0) vga_setmode(VGA_TEXT);
}

void Wait_Vbl() { vga_waitretrace(); }

// Blocks until a nonzero code arrives, so the 0 before an extended key is skipped and its scan
// code is what returns.
int readkey() {
    int key;
    do key = con_getch();
    while (key == 0);
    return key;
}

void flushkeys() {
    while (kb_waiting()) kb_read();
}

void Wait_Sec(int secs) {
    int16_t count = int16_t(secs * 50);
    for (int16_t i = 0; i < count; ++i) {
        Wait_Vbl();
        flushkeys();
    }
}

void setpal(int index, int red, int green, int blue) { vga_setdac(index, red, green, blue); }

void menupal() {
    setpal(0, 0, 0, 0);
    setpal(1, 0, 20, 20);
    setpal(2, 0, 40, 40);
    setpal(3, 0, 30, 30);
    setpal(4, 63, 0, 0);
}

void instpal() {
    setpal(0, 0, 0, 0);
    setpal(1, 40, 40, 40);
    setpal(2, 50, 50, 50);
    setpal(3, 5, 5, 5);
    setpal(4, 50, 50, 0);
}

// Copies the whole 320 x 200 frame, one byte per pixel, then tells the platform a frame was shown.
void present() {
    std::memcpy(vidmem, virmem, 64000);
    vga_shown();
}

// The range is clamped to the 64000-byte raster. For example, start 63990 with count 100 copies 10
// bytes. A negative start, a count of zero or less, or a start at or past the end copies nothing.
// No vga_shown follows.
void present_part(long start, long count) {
    if (start < 0 || count <= 0 || start >= 64000) return;
    if (count > 64000 - start) count = 64000 - start;
    std::memcpy(vidmem + start, virmem + start, size_t(count));
}
