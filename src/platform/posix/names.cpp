// How the program names itself and writes paths in its own messages on a
// POSIX host, and whether a message reaches a terminal.
#include "platform/backend.h"
#include "platform/platform.h"

#include <unistd.h>

const char* prog_name() { return "vexm"; }

const char* prog_showpath(const char* path, char* out, int size) {
    if (size <= 0) return out;
    int n = 0;
    for (; path[n] && n < size - 1; ++n) out[n] = path[n] == '\\' ? '/' : path[n];
    out[n] = 0;
    return out;
}

int host_terminal(int stream) { return isatty(stream == 2 ? STDERR_FILENO : STDOUT_FILENO); }
