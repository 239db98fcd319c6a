// Palette fades: the DAC is rewritten from Pal scaled by a single-precision
// factor that moves in steps of 0.02. Keeping the factor in single precision
// after every step is what gives the step counts and the last levels.
#include "platform/platform.h"
#include "vars/vars.h"
#include "video/video.h"

#include <cstring>

namespace {

const double step = 0.02;

void pass(float fade, int a, int b) {
    for (int i = a; i <= b; ++i) {
        int r = int(double(int8_t(Pal[i * 3])) * double(fade));
        int g = int(double(int8_t(Pal[i * 3 + 1])) * double(fade));
        int bl = int(double(int8_t(Pal[i * 3 + 2])) * double(fade));
        vga_setdac(i, r, g, bl);
    }
}

// One fade step: two halves, each followed by a retrace.
void fade_step(float fade, int a, int mid, int b) {
    pass(fade, a, mid);
    Wait_Vbl();
    pass(fade, mid + 1, b);
    Wait_Vbl();
}

}  // namespace

void fadeinblack() {
    for (float fade = 0.0f; fade < 1.0f; fade = float(fade + step)) fade_step(fade, 1, 127, 255);
}

void fade2black() {
    for (float fade = 1.0f; fade > 0; fade = float(fade - step)) fade_step(fade, 0, 127, 255);
}

void fade2dim() {
    for (float fade = 1.0f; fade > 0.25f; fade = float(fade - step)) fade_step(fade, 6, 129, 255);
}

void intro() {
    std::memset(vidmem, 0, 64000);
    std::memset(virmem, 0, 64000);
    loadart(2);
    for (int i = 0; i < 256; ++i) vga_setdac(i, 0, 0, 0);
    blit(10, 0);
    Wait_Vbl();
    present();
    fadeinblack();
    for (int i = 0; i < 250; ++i) {
        flushkeys();
        Wait_Vbl();
    }
    fade2black();
    std::memset(virmem, 0, 64000);
    std::memset(vidmem, 0, 64000);
    for (int i = 0; i < 50; ++i) {
        flushkeys();
        Wait_Vbl();
    }
}
