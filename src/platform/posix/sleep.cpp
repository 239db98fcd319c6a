// Sleeping for the refresh clock.
#include "platform/host.h"

#include <ctime>
#ifdef __linux__
#include <sys/prctl.h>
#endif

void host_fine_sleeps() {
#ifdef __linux__
    // Sleeps end when asked, not up to 50 microseconds later.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}

void host_sleep_us(uint64_t us) {
    timespec t{time_t(us / 1000000), long(us % 1000000) * 1000};
    nanosleep(&t, nullptr);
}
