// Screen memory and the DAC, shared by both backends.
#include "platform/backend.h"
#include "platform/platform.h"

#include <cstring>

namespace {
uint8_t screen[64000];
uint8_t dac[768];
}  // namespace

uint8_t* display_screen() { return screen; }
uint8_t* display_dac() { return dac; }

void vga_setmode(int mode) {
    // Entering mode 13h starts from a black screen; another mode leaves the screen memory as it
    // was.
    if (mode == VGA_13H) std::memset(screen, 0, sizeof screen);
    backend_setmode(mode);
}

uint8_t* vga_screen() { return screen; }

void vga_setdac(int index, int r, int g, int b) {
    // The index wraps to one of the 256 entries: 256 writes entry 0, and -1 writes entry 255.
    uint8_t* e = dac + (index & 0xFF) * 3;
    // Each value keeps its low 6 bits, so 64 is stored as 0 and 70 as 6.
    e[0] = uint8_t(r & 63);
    e[1] = uint8_t(g & 63);
    e[2] = uint8_t(b & 63);
}

void vga_getdac(int index, uint8_t rgb[3]) { std::memcpy(rgb, dac + (index & 0xFF) * 3, 3); }

