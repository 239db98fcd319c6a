// The headless backend: no window, keys from a queue that a test fills,
// retraces counted rather than timed.
#include "platform/backend.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/testing.h"

#include <cstring>

void prog_clear_handlers();

namespace {
int mode = VGA_TEXT;
long retraces = 0, presents = 0, working_frames = 0;
uint8_t shown[64000 + 768];          // the screen and DAC as last shown
std::function<void(const uint8_t*)> on_working;

// The screen and DAC are shown: at every wait, and during work when they
// changed.
bool show() {
    bool changed = std::memcmp(shown, display_screen(), 64000) != 0 || std::memcmp(shown + 64000, display_dac(), 768) != 0;
    if (changed) {
        std::memcpy(shown, display_screen(), 64000);
        std::memcpy(shown + 64000, display_dac(), 768);
    }
    return changed;
}
std::function<void()> idle;
long idle_generation = 0;
std::vector<exec_record> execs;
std::vector<std::string> alerts;
}  // namespace

void headless_reset() {
    std::memset(display_screen(), 0, 64000);
    std::memset(display_dac(), 0, 768);
    mode = VGA_TEXT;
    retraces = presents = working_frames = 0;
    std::memset(shown, 0, sizeof shown);
    on_working = nullptr;
    idle = nullptr;
    execs.clear();
    alerts.clear();
    kb_clear();
    prog_clear_handlers();
    mem_fail_at(0);
    fault_at(0, 0);
    readonly_file(nullptr);
    dfree_override(nullptr);
    unseen_changes(false);
    files_close_all();
    headless_folders(nullptr, nullptr);
    path_cache_clear();  // each test's folders are new
}

void headless_key(int ascii, int scan) { kb_push(ascii, scan); }
void headless_ext(int scan) { kb_push(0, scan); }
void headless_type(const std::string& text) {
    for (unsigned char c : text) kb_push(c, 0);
}
void headless_on_idle(std::function<void()> fn) {
    idle = std::move(fn);
    ++idle_generation;
}
long headless_retraces() { return retraces; }
long headless_presents() { return presents; }
long headless_working_frames() { return working_frames; }
void headless_on_working_frame(std::function<void(const uint8_t*)> fn) { on_working = std::move(fn); }
int headless_mode() { return mode; }
const uint8_t* headless_dac() { return display_dac(); }
const exec_record& headless_exec() {
    static const exec_record none;
    return execs.empty() ? none : execs.back();
}
const std::vector<exec_record>& headless_execs() { return execs; }
const std::vector<std::string>& headless_alerts() { return alerts; }

void backend_setmode(int m) { mode = m; }
void vga_waitretrace() {
    ++retraces;
    show();
}
void vga_shown() {
    ++presents;
    show();
}
void backend_poll() {}
void backend_working() {
    if (mode != VGA_13H || !show()) return;
    ++working_frames;
    if (on_working) on_working(display_screen());
}
void backend_wait_key() {
    show();
    if (kb_count() == 0 && idle) {
        // The hook keeps its own state between calls, and may replace itself.
        std::function<void()> fn = std::move(idle);
        long gen = ++idle_generation;
        fn();
        if (idle_generation == gen) idle = std::move(fn);
    }
    if (kb_count() == 0) throw keys_exhausted{};
}
void backend_shutdown() {}
void backend_exit(int code) { throw program_end{code, false, false}; }

void backend_exec(const char* path, const char* const* argv) {
    exec_record r;
    r.called = true;
    char cwd[4096];
    if (f_getcwd(cwd, sizeof cwd) == 0) r.cwd = cwd;
    r.path = path;
    for (const char* const* a = argv; *a; ++a) r.argv.push_back(*a);
    execs.push_back(std::move(r));
    // The program would now run in this one's place, if the host can run it;
    // else errno says why not, as after a failed exec.
    if (host_runnable(path)) throw program_end{0, true, false};
}

void backend_alert(const char* text, int) { alerts.push_back(text); }

bool platform_start() { return true; }  // nothing to open
