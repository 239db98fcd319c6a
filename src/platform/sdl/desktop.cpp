// The desktop backend: mode 13h in an SDL2 window, the text screen on the
// terminal. Time passes for the program only in its retrace waits, its full
// presents and its key waits, and the window is drawn then; while the
// program works on files between waits, what it draws straight onto the
// screen is shown as well (backend_working).
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sdl/sdl.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <termios.h>
#include <unistd.h>

namespace {

bool closing = false;       // the window was closed: end at the next key wait
bool shot_wanted = false;   // F12 was pressed: save at the next wait
bool redraw = false;        // the window needs drawing whether or not the frame changed
uint64_t drawn_took[5] = {};  // what the last frames took to draw, in counter ticks
int drawn_count = 0;
int frames_held = 0;        // refreshes in a row whose frame was not drawn
uint64_t last_drawn = 0;    // when the window was last drawn
uint64_t last_pumped = 0;   // when events were last taken in during work
bool worked = false;        // a frame was shown during work since the last wait

void handle(const SDL_Event& e) {
    switch (key_event(e)) {
        case ACT_SHOT: shot_wanted = true; break;
        case ACT_FULLSCREEN: win_toggle_fullscreen(); break;
        case ACT_REDRAW: redraw = true; break;
        case ACT_CLOSE:
            // Nobody sees the program any more; it runs on to its next key
            // wait, never cutting a file sequence short, and ends there.
            closing = true;
            win_hide();
            break;
        case ACT_NONE: break;
    }
}

void pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

void serve_shot() {
    if (!shot_wanted) return;
    shot_wanted = false;
    shot_take();
}

// Draws the window if it needs it and there is time before `when`. On a
// slow or busy host a frame that would make the program late is left out:
// time is kept, frames are dropped. After several refreshes without a
// frame one is drawn if the refresh has not begun yet.
void draw_by(uint64_t when) {
    if (!redraw && !win_stale()) return;
    uint64_t start = SDL_GetPerformanceCounter();
    // What a frame takes (the middle of the last five): a frame that would
    // end well after the refresh began (by more than an eighth of a
    // refresh) is better left out than shown late. A frame that took long
    // once, when the host was busy, does not stop the next ones.
    uint64_t recent[5];
    std::copy(std::begin(drawn_took), std::end(drawn_took), recent);
    std::nth_element(recent, recent + 2, recent + 5);
    if (start + recent[2] > when + clock_period() / 8 && (frames_held < 8 || start >= when)) {
        ++frames_held;
        return;
    }
    win_show(true);
    redraw = false;
    frames_held = 0;
    last_drawn = SDL_GetPerformanceCounter();
    drawn_took[drawn_count++ % 5] = last_drawn - start;
}

// The wait for a refresh behind both a retrace wait and a full present: the
// frame is shown and the program sleeps until the refresh begins.
void refresh() {
    if (!win_isopen()) return;
    worked = false;
    uint64_t when = clock_next_refresh();
    pump();
    if (closing) return;  // no one is watching: nothing to wait for
    serve_shot();
    draw_by(when);
    clock_sleep_until(when);
}

// A key from the terminal while the text screen is up: one byte, no echo,
// no Enter needed.
void read_terminal_key() {
    std::fflush(stdout);
    termios old;
    bool tty = isatty(0) && tcgetattr(0, &old) == 0;
    if (tty) {
        termios raw = old;
        raw.c_lflag &= tcflag_t(~(ICANON | ECHO));
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(0, TCSANOW, &raw);
    }
    unsigned char c = KEY_ENTER;  // at the end of the input: Enter
    ssize_t n = read(0, &c, 1);
    if (tty) tcsetattr(0, TCSANOW, &old);
    if (n != 1) c = KEY_ENTER;
    kb_push(c == '\n' ? int(KEY_ENTER) : c, 0);
}

}  // namespace

bool platform_start() {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd)) shot_setdir(cwd);

    // Without a display SDL would quietly fall back to drawing nowhere, so
    // only the drivers of the displays the environment names are tried; a
    // driver the user names (SDL_VIDEODRIVER) is always taken as asked.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    bool has_x11 = x11 && *x11, has_wayland = wayland && *wayland;
    if (!(asked && *asked)) {
        if (!has_x11 && !has_wayland) {
            std::fprintf(stderr, "vexm: cannot open a window: no display (DISPLAY is not set)\n");
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, has_x11 && has_wayland ? "x11,wayland" : has_x11 ? "x11" : "wayland");
    }
    // A program waiting at its menu keeps no screen saver away.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        if (has_x11)
            std::fprintf(stderr, "vexm: cannot open a window: no connection to the display %s\n", x11);
        else
            std::fprintf(stderr, "vexm: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    host_catch_hangups();
    return true;
}

void backend_setmode(int mode) {
    if (mode == VGA_13H) {
        if (win_isopen()) {
            win_show(true);
            return;
        }
        closing = false;
        if (!win_open()) {
            std::fprintf(stderr, "vexm: cannot open a window: %s\n", SDL_GetError());
            backend_exit(1);
        }
        clock_start();
    } else if (mode == VGA_TEXT) {
        win_close();
    }
}

void backend_dac_changed() {}
void backend_retrace() { refresh(); }
void backend_present() { refresh(); }
void backend_poll() {
    if (win_isopen()) pump();
}

void backend_working() {
    if (!win_isopen() || closing) return;
    uint64_t now = SDL_GetPerformanceCounter();
    uint64_t period = clock_period();
    // The window keeps answering while the program works.
    if (now - last_pumped >= period) {
        last_pumped = now;
        pump();
        if (closing) return;
    }
    if (worked && now - last_drawn < period) return;
    if (!redraw && !win_stale()) return;
    win_show(true);
    redraw = false;
    worked = true;
    last_drawn = SDL_GetPerformanceCounter();
}

void backend_wait_key() {
    if (!win_isopen()) return read_terminal_key();
    for (;;) {
        if (closing) {
            // As the menu's Quit: text mode, and an end that starts nothing.
            vga_setmode(VGA_TEXT);
            prog_exit(0);
        }
        serve_shot();
        if (win_show(redraw)) last_drawn = SDL_GetPerformanceCounter();
        redraw = false;
        worked = false;
        if (kb_count() > 0) return;
        SDL_Event e;
        if (SDL_WaitEvent(&e)) handle(e);
        else SDL_Delay(10);
    }
}

void backend_shutdown() { win_close(); }

void backend_exit(int code) {
    backend_shutdown();
    SDL_Quit();
    std::exit(code);
}

void backend_exec(const char* path, const char* const* argv) {
    // The game gets the display, the terminal and the files to itself.
    backend_shutdown();
    SDL_Quit();
    std::fflush(stdout);
    std::fflush(stderr);
    execv(path, const_cast<char* const*>(argv));
}
