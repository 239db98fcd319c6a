// Telling the user why the program ends without doing what was asked.
#include "platform/backend.h"
#include "platform/platform.h"

#include <cstdio>

void prog_report(const char* text) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
    backend_alert(text, 2);
}
