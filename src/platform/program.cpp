// Console output, the far heap and the program's end.
#include "platform/backend.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/hooks.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
std::vector<void (*)()> handlers;
}

void con_printf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::vprintf(fmt, ap);
    va_end(ap);
    std::fflush(stdout);
}

void con_clear() {
    if (host_output_is_terminal()) std::fputs("\033[H\033[2J", stdout);
    std::fflush(stdout);
}

void prog_atexit(void (*fn)()) { handlers.push_back(fn); }

void prog_exit(int code) {
    std::fflush(stdout);
    // A handler that ends the program again (exec failing) returns here; each
    // runs once.
    while (!handlers.empty()) {
        void (*fn)() = handlers.back();
        handlers.pop_back();
        fn();
    }
    std::fflush(stdout);
    backend_exit(code);
}

void prog_clear_handlers() { handlers.clear(); }

void prog_system(const char*) {
    // The only command the program hands over is "echo off", which means
    // nothing on this host.
}

void* mem_alloc(long size) {
    if (hook_alloc_fails()) return nullptr;
    // Buffers from the far heap live until the program ends.
    return std::calloc(size_t(size), 1);
}
