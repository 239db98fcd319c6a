// The desktop backend: mode 13h in an SDL2 window, the text screen on the
// terminal. Time passes for the program only in its retrace waits, its full
// presents and its key waits, and the window is drawn then; while the
// program works on files between waits, what it draws straight onto the
// screen is shown as well (backend_working).
#include "platform/backend.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/sdl/sdl.h"

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <string>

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

}  // namespace

bool platform_start() {
    char cwd[4096];
    if (f_getcwd(cwd, sizeof cwd) == 0) shot_setdir(cwd);

    // Only the drivers of the displays the host has are tried; a driver the
    // user names (SDL_VIDEODRIVER) is always taken as asked.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    std::string display, why;
    const char* drivers = host_video_drivers(&display, &why);
    if (!(asked && *asked)) {
        if (!drivers) {
            std::fprintf(stderr, "vexm: cannot open a window: %s\n", why.c_str());
            return false;
        }
        if (*drivers) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
    }
    // A program waiting at its menu keeps no screen saver away.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        if (!display.empty())
            std::fprintf(stderr, "vexm: cannot open a window: no connection to the display %s\n", display.c_str());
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

// A retrace wait and a full present are the same on the desktop: the frame
// is shown and the program sleeps until the refresh begins.
void vga_waitretrace() {
    if (!win_isopen()) return;
    worked = false;
    uint64_t when = clock_next_refresh();
    pump();
    if (closing) return;  // no one is watching: nothing to wait for
    serve_shot();
    draw_by(when);
    clock_sleep_until(when);
}
void vga_shown() { vga_waitretrace(); }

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
    if (!win_isopen()) {
        // The text screen is up: a key from the terminal, no Enter needed.
        std::fflush(stdout);
        return kb_push(host_terminal_key(), 0);
    }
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
    host_exec(path, argv);
}
