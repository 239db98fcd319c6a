// The parts of the desktop backend: the window, the refresh clock, the key
// translation and the screenshots. Only src/platform/sdl includes this.
#pragma once

#include <SDL.h>
#include <cstdint>

// ---- window (window.cpp) ----
// Opens the window at the largest whole scale of 320 x 240 that fits the
// desktop, at most 4. False, with the reason in SDL_GetError, on failure.
bool win_open();
void win_close();
bool win_isopen();
void win_hide();
void win_toggle_fullscreen();
// Shows the screen memory through the DAC. Without `force` nothing is drawn
// when neither has changed since the last frame shown. True when drawn.
bool win_show(bool force);
bool win_stale();                       // the window shows an older frame

// ---- refresh clock (clock.cpp) ----
// 70.086 refreshes a second on a grid that starts when the clock starts.
void clock_start();
uint64_t clock_next_refresh();          // the first refresh after now, in counter ticks
uint64_t clock_period();                // counter ticks per refresh
void clock_sleep_until(uint64_t when);  // sleeps, spinning only for the last 0.1 ms

// ---- keys (keys.cpp) ----
enum desk_action { ACT_NONE, ACT_FULLSCREEN, ACT_SHOT, ACT_CLOSE, ACT_REDRAW };
// Puts the BIOS keys an event stands for into the keyboard queue and says
// what else the desktop has to do for it.
desk_action key_event(const SDL_Event& e);

// ---- screenshots (shot.cpp) ----
void shot_setdir(const char* dir);      // the folder the program was started from
void shot_take();                       // the screen and DAC as the next vexmNNNN.png
