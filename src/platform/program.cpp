// Console output, the far heap and the program's ends: the ordinary one and
// the fatal one.
#include "platform/backend.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/hooks.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct handler {
    void (*fn)();
    bool on_error;
};
std::vector<handler> handlers;
void (*cleanup)() = nullptr;

// Runs the registered handlers, newest first. A handler that ends the
// program again (exec failing) returns here; each runs once.
void run_handlers() {
    while (!handlers.empty()) {
        void (*fn)() = handlers.back().fn;
        handlers.pop_back();
        fn();
    }
}

// The message as a box shows it: no carriage returns, no blank lines around it.
std::string boxed(const char* msg) {
    std::string text;
    for (const char* p = msg; *p; ++p)
        if (*p != '\r') text += *p;
    size_t first = text.find_first_not_of("\n "), last = text.find_last_not_of("\n ");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// What the box of the fatal end under way shows; set while it runs (on the
// headless platform the end is thrown and the program may be run again).
std::string* ending_box = nullptr;

// The box, then the end.
[[noreturn]] void fatal_exit(const std::string& text) {
    if (!text.empty()) backend_alert(text.c_str(), 1);
    std::fflush(stdout);
    backend_exit(1);
}

[[noreturn]] void fatal_end(int how, const char* msg) {
    // First undo what a step under way has half made.
    if (void (*clean)() = cleanup) {
        cleanup = nullptr;
        clean();
    }
    // A handler that fails while the program ends on an error: the first
    // message stands.
    if (ending_box) fatal_exit(*ending_box);
    std::string text = boxed(msg);
    struct under_way {
        explicit under_way(std::string* box) { ending_box = box; }
        ~under_way() { ending_box = nullptr; }
    } guard(&text);
    if (!(how & FATAL_KEEP_MODE)) vga_setmode(VGA_TEXT);
    if (how & FATAL_CLEAR) con_clear();
    con_printf("%s", msg);
    if (how & FATAL_WAIT_KEY) con_getch();
    std::vector<handler> kept;
    for (const handler& h : handlers)
        if (h.on_error) kept.push_back(h);
    handlers.swap(kept);
    run_handlers();
    fatal_exit(text);
}

}  // namespace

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

void prog_atexit(void (*fn)(), bool run_on_error) { handlers.push_back({fn, run_on_error}); }

void prog_exit(int code) {
    std::fflush(stdout);
    run_handlers();
    std::fflush(stdout);
    backend_exit(code);
}

void prog_fatal(const char* fmt, ...) {
    char msg[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(msg, sizeof msg, fmt, ap);
    va_end(ap);
    fatal_end(0, msg);
}

void prog_fatal_as(int how, const char* fmt, ...) {
    char msg[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(msg, sizeof msg, fmt, ap);
    va_end(ap);
    fatal_end(how, msg);
}

void prog_fatal_cleanup(void (*fn)()) { cleanup = fn; }

void prog_clear_handlers() {
    handlers.clear();
    cleanup = nullptr;
}

void* mem_alloc(long size) {
    if (hook_alloc_fails()) return nullptr;
    // Buffers from the far heap live until the program ends.
    return std::calloc(size_t(size), 1);
}
