// Sleeping for the refresh clock.
#include "platform/host.h"

#include <windows.h>

#include <timeapi.h>

void host_fine_sleeps() {
    // Sleeps end within a millisecond of when they are due, not a 15.6 ms
    // tick later; the clock spins through what is left.
    static bool asked = false;
    if (!asked) timeBeginPeriod(1);
    asked = true;
}

void host_sleep_us(uint64_t us) {
    if (us >= 1000) Sleep(DWORD(us / 1000));
    else Sleep(0);
}
