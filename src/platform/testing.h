// Hooks for tests on the headless backend: keys in, screen, DAC, counters,
// the program's end and the start of the game out, and faults injected into
// the file services.
#pragma once

#include "platform/hooks.h"
#include "platform/platform.h"

#include <functional>
#include <string>
#include <vector>

// Thrown where the program would end: prog_exit (after the exit handlers),
// a successful exec, or a stop injected into the file services.
struct program_end {
    int code;
    bool execd;    // the game was started in the program's place
    bool killed;   // the process stopped dead at an injected fault
};

// Thrown when the program waits for a key and none is queued.
struct keys_exhausted {};

void headless_reset();                         // fresh state, nothing queued, text mode
void headless_key(int ascii, int scan = 0);   // one BIOS key
void headless_ext(int scan);                   // an extended key: 0, then its scan code
void headless_type(const std::string& text);  // ordinary keys, one per character
// Called when the program waits for a key and the queue is empty; it may
// queue more keys. Without keys afterwards, keys_exhausted is thrown.
void headless_on_idle(std::function<void()> fn);
long headless_retraces();
long headless_presents();
// Frames shown while the program worked on files between waits (what it
// drew straight onto the screen): every change is shown at the next file
// operation. The function, if any, sees each such frame's screen.
long headless_working_frames();
void headless_on_working_frame(std::function<void(const uint8_t* screen)> fn);
int headless_mode();
const uint8_t* headless_dac();                 // 768 bytes, 6-bit values

struct exec_record {
    bool called = false;
    std::string cwd, path;
    std::vector<std::string> argv;
};
const exec_record& headless_exec();                // the last start tried
const std::vector<exec_record>& headless_execs();  // every start tried since the reset, in order
// The reports (prog_report) that the desktop would show in a message box.
const std::vector<std::string>& headless_alerts();

// The program's own folder and the per-user folder the host reports (host
// paths ending in "/"; "" for none, as after a reset), and the screenshot
// folder the program last set ("" when it set none).
void headless_folders(const char* own, const char* user);
const std::string& headless_shotfolder();

// The n-th allocation (1-based) fails; 0: none fails.
void mem_fail_at(int n);

// File service faults: the n-th operation (1-based, counted from the last
// call) fails, or the process stops dead there. 0 turns injection off.
enum { FAULT_FAIL = 1, FAULT_STOP = 2 };
void fault_at(long n, int how);
// The same for the n-th operation of one kind (OP_FLUSH, OP_RENAME, ...:
// platform/hooks.h), so that a test names the step it means.
void fault_on(int op, long n, int how);
long fault_ops();                              // operations counted so far
long fault_ops(int op);                        // ... of one kind

// From now on opening `path` for writing fails, as for a read-only file,
// even when the tests run as root; reading it still works. A folder: no
// temporary file can be made in it. Null: none.
void readonly_file(const char* path);

// While on, a folder's times do not show the changes made to it: a listing
// the file services keep of it is taken as true without a read, as when
// another program's change falls in the clock tick of this program's last
// one.
void unseen_changes(bool on);

// Free space as the file services report it; null: measure the disk.
void dfree_override(const dfree* d);

// Closes every handle the program left open (after a stop or a fatal end).
void files_close_all();
