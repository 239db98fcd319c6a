// The refresh clock of the desktop backend: 700 retrace waits should take
// 700 / 70.086 s. Measured twice over a screen of all 256 colours: still,
// and with the DAC changing at every retrace as in a fade, so that every
// frame is drawn.
// Needs a display (bench/run.sh starts one).
#include "platform/platform.h"

#include <chrono>
#include <cstdio>
#include <sys/resource.h>

bool platform_start();

namespace {

double cpu_seconds() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

bool run(const char* what, bool fade) {
    const int n = 700;
    const double want = n / 70.086;
    vga_waitretrace();  // start on a refresh
    double cpu0 = cpu_seconds();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        if (fade)
            for (int c = 0; c < 256; ++c) vga_setdac(c, (i + c) & 63, (i * 2 + c) & 63, (i * 3) & 63);
        vga_waitretrace();
    }
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    double cpu = cpu_seconds() - cpu0;
    double err = (took - want) / want * 100;
    std::printf("retrace %-12s %d waits: %.4f s (want %.4f s), error %+.3f %%, CPU %.1f %% of a core  %s\n", what, n,
                took, want, err, cpu / took * 100, err > -0.5 && err < 0.5 ? "ok" : "OFF");
    return err > -0.5 && err < 0.5;
}

}  // namespace

int main() {
    if (!platform_start()) return 1;
    vga_setmode(VGA_13H);
    uint8_t* screen = vga_screen();
    for (int i = 0; i < 64000; ++i) screen[i] = uint8_t(i / 320 + i % 320);
    bool ok = run("still", false);
    ok = run("fading", true) && ok;
    vga_setmode(VGA_TEXT);
    return ok ? 0 : 1;
}
