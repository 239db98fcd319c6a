// Leaving the current directory for a while and coming back to it. The way
// back is kept as an open handle on the directory, not as its path, so a
// start folder of any length (or with "\" in its name) is found again exactly.
#include "platform/platform.h"
#include "platform/posix/paths.h"

#include <fcntl.h>
#include <unistd.h>

namespace {
int saved = -1;
}

int open_here() {
#ifdef O_PATH
    return open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
#else
    return open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#endif
}

int f_savecwd() {
    if (saved >= 0) close(saved);
    saved = open_here();
    return saved >= 0 ? 0 : -1;
}

int f_restorecwd() {
    if (saved < 0) return -1;
    int r = fchdir(saved);
    close(saved);
    saved = -1;
    return r == 0 ? 0 : -1;
}
