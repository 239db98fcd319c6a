// What the shared platform code and the display backends ask of the host
// system beyond platform.h: the terminal, sleeping, the displays, starting a
// program in this one's place, a few calls on host paths taken exactly as
// written, and what the test build needs. Each host folder (posix/, win32/)
// implements all of it; only code under src/platform includes this.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// ---- the terminal ------------------------------------------------------------
// Standard output is a terminal that takes the escapes clearing the screen.
bool host_output_is_terminal();
// The stream (1: standard output, 2: standard error) reaches a terminal.
bool host_is_terminal(int stream);
// One key typed on the terminal, without echo and without waiting for
// Enter; Enter (13) when there is no more input.
int host_terminal_key();

// Everything written on standard output and error is shown to the user in
// a message box of the host's own (no console is attached); the desktop
// then shows no box of its own for a report.
bool host_shows_messages();

// ---- the end -------------------------------------------------------------------
// The program is ending and waits only for the user to read a message: from
// now on the host's requests to end (SIGTERM, SIGINT, hang-up, quit) end it
// at once.
void host_end_on_request();

// ---- time --------------------------------------------------------------------
// Asks the host to end sleeps when they are due, not a tick later.
void host_fine_sleeps();
void host_sleep_us(uint64_t microseconds);

// ---- the display -------------------------------------------------------------
// The SDL video drivers to try for the displays this host has ("x11",
// "x11,wayland", ...; "" lets SDL choose). `name` gets the display's name for
// messages ("" when it has none). Null when there is no display, with the
// reason, a few words, in `why`.
const char* host_video_drivers(std::string* name, std::string* why);

// ---- folder searches ---------------------------------------------------------
// Calls fn with the name of each regular file of the folder `dir` (a DOS
// path, "" or ending in a separator) that is not hidden: no leading "." on
// POSIX; neither hidden nor system on Windows, by its long name only. 0, or
// -2 when the folder cannot be read.
int host_eachfile(const std::string& dir, void (*fn)(const char* name, void* ctx), void* ctx);

// ---- other programs ----------------------------------------------------------
// Starts the program file `path` (a host path) with argv (null-terminated) in
// this program's place: on success it never returns. Returns, with errno
// set, when the program could not be started.
void host_exec(const char* path, const char* const* argv);
// The file at `path` (a host path) is one the host can start as a program;
// errno says why not when it is not.
bool host_runnable(const char* path);

// ---- files by host paths, exactly as written (the screenshots) ----------------
bool host_exists(const char* path);
// fopen for a host path in UTF-8 ("rb" or "wb").
std::FILE* host_fopen(const char* path, const char* mode);
// Renames `from` to `to` only while `to` does not exist: never replaces.
// 0, or -1 with errno set (EEXIST: the name was taken).
int host_rename_new(const char* from, const char* to);
int host_remove(const char* path);
int host_pid();

// ---- for the test build --------------------------------------------------------
// A file's identity, which survives renames: its device or volume and its
// number there.
struct host_file_id {
    uint64_t volume = 0, index = 0;
    bool operator==(const host_file_id&) const = default;
};
// The identity of the entry at `path` (looked up as the file services look
// up paths); false when there is none.
bool host_identify(const char* path, host_file_id* id);
// Closes a handle the file services gave out (a file or a folder lock)
// without going through them.
void host_close(int handle);
// Forgets the folder listings the host keeps for lookups ignoring case.
void path_cache_clear();
