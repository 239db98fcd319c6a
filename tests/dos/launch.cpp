// Runs the program's own exit launch for real, on the desktop backend's
// exec: takes the Duke directory and the launch request from the command
// line, registers the exit handler and ends as a screen that plays does.
//   launch_for_real DUKEDIR REQUEST
#include "platform/platform.h"
#include "shell/shell.h"
#include "state/state.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 3 || std::strlen(argv[1]) >= sizeof dukedir || std::strlen(argv[2]) >= sizeof launchmap) {
        std::fprintf(stderr, "usage: launch_for_real DUKEDIR REQUEST (at most %zu and %zu characters)\n",
                     sizeof dukedir - 1, sizeof launchmap - 1);
        return 2;
    }
    std::strcpy(dukedir, argv[1]);
    std::strcpy(launchmap, argv[2]);
    prog_atexit(launch_duke, false);
    prog_exit(0);
}
