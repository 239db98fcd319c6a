// What the shared platform code needs from a display backend (desktop or
// headless). Only code under src/platform includes this.
#pragma once

#include <cstdint>
#include <string>

// Screen memory and DAC, kept by the shared display code.
uint8_t* display_screen();
uint8_t* display_dac();              // 768 bytes, 6-bit values

void backend_setmode(int mode);
// Each backend also defines the retrace wait and the full present of
// platform.h (vga_waitretrace, vga_shown) itself.
void backend_poll();                // take in pending events without waiting
// The program is at work (the file services call this at each operation):
// what it drew straight onto the screen since the last frame is shown, at
// once after a wait and then at most once a refresh, without waiting.
void backend_working();
void backend_wait_key();            // block until the keyboard queue holds a key
void backend_shutdown();            // close the display before the program ends or execs
[[noreturn]] void backend_exit(int code);
// Replaces the program with `path` (a host path), argv as given. Returns on failure.
void backend_exec(const char* path, const char* const* argv);
// Shows a failure report where the user looks. It has already gone to
// `stream` (1: standard output, 2: standard error); the desktop shows it in
// a message box too when that stream reaches no terminal and there is a
// display. While the box is open the host's requests to end still end the
// program.
void backend_alert(const char* text, int stream);

// The per-user folder the desktop reports as prog_userfolder: "vexmoor" in
// host_folder(HOST_DATA), its missing levels made, as a host path ending in
// the host's separator; "" when the host names no such folder or it cannot
// be made.
std::string userfolder_make();

// The keyboard queue, filled by the backends.
void kb_push(int ascii, int scan);
void kb_clear();
int kb_count();

// After the display is up: the host's hang-up and quit signals end the
// program as a close request does (the host implements it).
void host_catch_hangups();
