// The refresh clock of the desktop backend:
//   - retrace waits over a screen of all 256 colours, still and with the
//     DAC changing at every retrace as in a fade (every frame drawn): N waits
//     should take N / 70.086 s (goal: within 0.5 %);
//   - a fade's 51 refreshes with one busy process per core running beside
//     it, three times: each should take 51 / 70.086 s (goal: within 0.5 %;
//     frames are dropped to keep time).
//
//   bench_retrace [WAITS]    (700 by default)     Needs a display.
#include "lib/measure.h"
#include "platform/platform.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>


namespace {

void fade_step(int i) {
    for (int c = 0; c < 256; ++c) vga_setdac(c, (i + c) & 63, (i * 2 + c) & 63, (i * 3) & 63);
}

// N waits (fading or still): the error against N / 70.086 s, in percent.
double run(int n, bool fade, double* cpu_share) {
    const double want = n / 70.086;
    for (int i = 0; i < 10; ++i) vga_waitretrace();  // settle, and start on a refresh
    double cpu0 = bench::cpu_seconds();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        if (fade) fade_step(i);
        vga_waitretrace();
    }
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (cpu_share) *cpu_share = (bench::cpu_seconds() - cpu0) / took * 100;
    return (took - want) / want * 100;
}

const char* verdict(double err) { return err > -0.5 && err < 0.5 ? "ok" : "OFF"; }

}  // namespace

int main(int argc, char** argv) {
    int n = argc > 1 ? std::max(51, std::atoi(argv[1])) : 700;
    if (!platform_start()) return 1;
    vga_setmode(VGA_13H);
    uint8_t* screen = vga_screen();
    for (int i = 0; i < 64000; ++i) screen[i] = uint8_t(i / 320 + i % 320);
    for (bool fade : {false, true}) {
        double cpu = 0, err = run(n, fade, &cpu);
        std::printf("retrace %-8s %d waits: error %+.3f %% (goal 0.5 %%), CPU %.1f %% of a core  %s\n",
                    fade ? "fading" : "still", n, err, cpu, verdict(err));
    }

    // One busy process per core beside a fade.
    std::vector<pid_t> busy;
    long cores = std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
    for (long c = 0; c < cores; ++c) {
        pid_t p = fork();
        if (p == 0) {
            volatile unsigned long x = 0;
            for (;;) x = x + 1;
        }
        if (p > 0) busy.push_back(p);
    }
    usleep(200000);
    std::printf("fade of 51 refreshes beside %ld busy processes:", cores);
    double worst = 0;
    long p0 = bench::presents();
    for (int r = 0; r < 3; ++r) {
        double err = run(51, true, nullptr);
        std::printf(" %+.2f %%", err);
        if (std::abs(err) > std::abs(worst)) worst = err;
    }
    std::printf("  (goal 0.5 %%) %s; %ld frames drawn of %d refreshes\n", verdict(worst), bench::presents() - p0, 3 * (51 + 10));
    for (pid_t p : busy) kill(p, SIGKILL);
    for (pid_t p : busy) waitpid(p, nullptr, 0);
    vga_setmode(VGA_TEXT);
    return 0;
}
