// The refresh clock: mode 13h refreshes 70.086 times a second. The refreshes
// lie on a fixed grid from the moment the clock starts, and each wait is for
// the refresh after the one the last wait was for. A wait that the host
// ended late (another process had the processor) is made up by the next
// waits, so no error piles up and a fade keeps its time on a busy host;
// refreshes that passed while the program itself worked for longer than a
// few frames are gone, as on the VGA.
#include "platform/host.h"
#include "platform/sdl/sdl.h"

#include <cmath>

namespace {
const double refresh_hz = 70.086;
const double catch_up = 6;     // refreshes the program's own work may take and still be made up
const double host_limit = 140; // refreshes a late host is made up for, at most (2 s)
uint64_t base = 0;
double period = 0;        // counter ticks per refresh
double last = 0;          // the refresh the last wait was for, counted from base
uint64_t returned = 0;    // when the last wait returned

uint64_t at(double k) { return base + uint64_t(std::ceil(k * period)); }

}  // namespace

void clock_start() {
    host_fine_sleeps();
    base = SDL_GetPerformanceCounter();
    period = double(SDL_GetPerformanceFrequency()) / refresh_hz;
    last = 0;
    returned = base;
}

uint64_t clock_period() {
    if (period == 0) clock_start();
    return uint64_t(period);
}

uint64_t clock_next_refresh() {
    if (period == 0) clock_start();
    uint64_t ticks = SDL_GetPerformanceCounter();
    double now = double(ticks - base) / period;
    double worked = double(ticks - returned) / period;
    last += 1;
    // Too far behind through the program's own work since the last wait (or
    // through a host that stood still for long): wait for the next refresh
    // that is still to come (one that has just begun is not counted, as on
    // the VGA).
    if ((now - last > catch_up && worked > catch_up) || now - last > host_limit) last = std::floor(now) + 1;
    return at(last);
}

void clock_sleep_until(uint64_t when) {
    const uint64_t freq = SDL_GetPerformanceFrequency();
    for (;;) {
        uint64_t now = SDL_GetPerformanceCounter();
        if (now >= when) break;
        uint64_t us = (when - now) * 1000000 / freq;
        // Sleep until shortly before the refresh; spin only through the
        // last tenth of a millisecond.
        if (us > 150) host_sleep_us(us - 100);
    }
    returned = SDL_GetPerformanceCounter();
}
