// The services the program asks of its host, with their DOS, BIOS and VGA
// meaning. Two display backends implement the display and keyboard parts
// (desktop on SDL2, headless for tests); the file, directory and program
// services are the host's (POSIX or Windows), shared by both. Nothing
// outside src/platform includes an SDL, POSIX or Windows header.
#pragma once

#include <cstdint>

// ---- the program -------------------------------------------------------------
// The program's main routine, provided above the platform: its options,
// start-up and the main loop; it returns only when the display cannot be
// made ready (1). A backend's entry (main) hands it the program's arguments
// (argv[0] the program, then each argument: the host's bytes on POSIX,
// UTF-8 on Windows). The routine reads its options first, so that those
// which need no display work without one, then makes the host ready with
// platform_start.
int vexm_main(int argc, char** argv);
// The arguments as that entry hands them on: on Windows read again from the
// wide-character command line as UTF-8 (main's own are in the ANSI code
// page, which cannot hold every name; *argv then points at storage kept
// until the program ends); on other hosts left as they are. Every program's
// main calls it first, the tools' too.
void prog_args(int* argc, char*** argv);
// Makes the host's display ready; false, with one line on standard error,
// when there is none. Programs that drive the platform themselves (the
// benchmarks) call it too.
bool platform_start();

// ---- display ---------------------------------------------------------------

enum { VGA_TEXT = 3, VGA_13H = 0x13 };

void vga_setmode(int mode);                 // BIOS set-mode: 0x13 or 3
uint8_t* vga_screen();                      // the 64000-byte screen memory
void vga_setdac(int index, int r, int g, int b);  // one DAC entry, 6-bit values
void vga_getdac(int index, uint8_t rgb[3]);
void vga_waitretrace();                     // returns as the next refresh starts
void vga_shown();                           // a full present: shown as its own frame

// ---- keyboard --------------------------------------------------------------

// The codes the program reads keys by: ASCII for Enter, Escape and Backspace,
// and the BIOS scan codes of the extended keys (getch gives 0, then the
// code). Up, Down, Left, Right, Page Up and Page Down have the codes of
// the letters H, P, K, M, I and Q, so those letters move the menus and the
// map browser too: the original reads the code without the 0 before it.
enum {
    KEY_BACKSPACE = 8, KEY_ENTER = 13, KEY_ESCAPE = 27,
    KEY_HOME = 71, KEY_UP = 72, KEY_PAGEUP = 73, KEY_LEFT = 75, KEY_RIGHT = 77,
    KEY_END = 79, KEY_DOWN = 80, KEY_PAGEDOWN = 81, KEY_INSERT = 82, KEY_DELETE = 83,
    KEY_F1 = 59, KEY_F11 = 133,   // F2 to F10 follow F1
};
// The scan codes that come with Escape, Backspace, Tab and Enter.
enum { SCAN_ESCAPE = 1, SCAN_BACKSPACE = 14, SCAN_TAB = 15, SCAN_ENTER = 28 };

int kb_waiting();                           // BIOS status: a key is waiting
int kb_read();                              // BIOS read: (scan << 8) | ascii, blocks
int con_getch();                            // one byte; an extended key is 0, then its scan code

// ---- console ---------------------------------------------------------------

void con_printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));  // standard output
void con_clear();                           // clear the text screen

// ---- letters and numbers ------------------------------------------------------
// Case as DOS compares names: ASCII letters only, whatever the locale.
constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
constexpr char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
// Numbers as the program's files (and DOS programs) store them: little-endian.
constexpr int16_t le16(const uint8_t* p) { return int16_t(uint16_t(p[0] | p[1] << 8)); }
constexpr int32_t le32(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// ---- memory and program ----------------------------------------------------

void* mem_alloc(long size);                 // far heap; null when it cannot be had
// Registers an exit handler. prog_exit runs every handler, newest first;
// a fatal end runs only those registered with run_on_error.
void prog_atexit(void (*fn)(), bool run_on_error);
[[noreturn]] void prog_exit(int code);      // runs the exit handlers, newest first
// The program's one way to end on a failure: back to text mode, the message
// on standard output, the exit handlers marked to run on error, and, on the
// desktop when standard output reaches no terminal (a program started from a
// file manager), the same message in a message box; exit code 1. The `how`
// of prog_fatal_as adds to or takes from those steps.
enum {
    FATAL_KEEP_MODE = 1,   // the screen stays as it is: the message stands over the picture
    FATAL_CLEAR = 2,       // the text screen is cleared before the message
    FATAL_WAIT_KEY = 4,    // a key is awaited after the message
};
[[noreturn]] void prog_fatal(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// What a fatal end does first, before anything else, while a step that
// would leave something half made is under way (removing its temporary
// files); null when none is. Set at the step's start, cleared at its end.
void prog_fatal_cleanup(void (*fn)());
[[noreturn]] void prog_fatal_as(int how, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// The name this program has on the host, for the messages the program
// words itself ("vexm"; a DOS or Windows host: "vexm.exe").
const char* prog_name();
// `path` (parts between "\" or "/") as the host writes paths, into `out`
// (`size` bytes, cut short if need be); returns `out`. For messages.
const char* prog_showpath(const char* path, char* out, int size);

// ---- the program's folders ------------------------------------------------------
// The folder that holds this program's own file, and the per-user folder for
// its state: "vexmoor" in host_folder(HOST_DATA), made when missing
// (~/.local/share/vexmoor on Linux, %APPDATA%\vexmoor on Windows); each as a
// host path ending in a separator; "" when the host cannot say or has none.
const char* prog_ownfolder();
const char* prog_userfolder();
// F12 saves its screenshots in the folder `dir` (a host path) from now on;
// at start, in the current folder.
void prog_shotfolder(const char* dir);

// ---- other programs ----------------------------------------------------------

// Starts the program file `prog` in place of this program, with the argument
// list argv (null-terminated) and the folder `dir` as its working directory.
// `prog` is absolute, or relative to `dir`; both are looked up as the file
// services look up paths. No shell and no PATH search. Returns only when that
// failed, with the reason in a few words; the current directory is then as
// it was before the call.
const char* prog_exec(const char* dir, const char* prog, const char* const* argv);
// Looks for the program file `name`: in the folder `dir` (looked up as the
// file services look up paths) or, when `dir` is null, in the folders of
// PATH in order, by exact name. Empty and relative PATH entries are skipped,
// so the current directory is never searched by accident. Only a regular
// file (after links) that this program may execute counts. 0, with its host
// path (absolute for PATH) in `path`; -1 when there is none or it does not fit.
int prog_find(const char* dir, const char* name, char* path, int size);
// 1 when the file at `path` is a DOS program: the MZ signature, and no
// Windows "PE" header behind it (DOSBox would only run a Windows program's stub).
int prog_isdos(const char* path);
// Tells the user, in one line, why the program ends without doing what was
// asked: on standard error and, on the desktop when standard error reaches
// no terminal (a program started from a file manager), in a message box.
void prog_report(const char* text);

// ---- the user's session ----------------------------------------------------

// Room for the longest path the host's file services take, with its
// terminator: a buffer of F_MAXPATH bytes holds any path they can reach.
enum { F_MAXPATH = 4096 };

// The user's folders. HOST_HOME: the home folder. HOST_CONFIG: where
// programs keep their settings (XDG_CONFIG_HOME, else ~/.config; on Windows
// %APPDATA%). HOST_DATA: where they keep their data (XDG_DATA_HOME, else
// ~/.local/share; on Windows %APPDATA% as well). Read anew on every call.
// 0, with the folder's absolute host path in `path`; -1 when the host names
// none (or only a relative one) or it does not fit.
enum { HOST_HOME, HOST_CONFIG, HOST_DATA };
int host_folder(int which, char* path, int size);

// Reads the text value `name` of the key `key` under HKEY_LOCAL_MACHINE
// (for example SOFTWARE\GOG.com\GOGDUKE3D), in the registry's 64-bit
// (REG_64) or 32-bit (REG_32) view, as UTF-8. 0, with the text in `value`;
// -1 when there is no such key or value, it is not text, or it does not fit;
// REG_NONE when the host has no registry at all (every host but Windows).
enum { REG_64, REG_32 };
enum { REG_NONE = -2 };
int host_registry(const char* key, const char* name, int view, char* value, int size);

// ---- files and directories ---------------------------------------------------
// Paths use "\" or "/" between parts. Each part is looked up as written and,
// when no entry has exactly that name, by the entry whose name matches it
// ignoring ASCII case (the first in byte order).

// F_EXCL with F_CREATE: fail when the entry exists (DOS "create new file").
// F_NOFOLLOW: fail when the last part of the path is a symbolic link.
enum { F_READ = 0, F_RW = 1, F_CREATE = 2, F_TRUNC = 4, F_EXCL = 8, F_NOFOLLOW = 16 };
enum { F_SEEK_SET = 0, F_SEEK_CUR = 1, F_SEEK_END = 2 };

int f_open(const char* path, int flags);    // handle, or -1
int f_read(int handle, void* buf, unsigned count);   // bytes read, or -1
int f_write(int handle, const void* buf, unsigned count);  // bytes written, or -1
long f_seek(int handle, long offset, int whence);     // new position, or -1
long f_tell(int handle);
long f_length(int handle);                  // -1 when the handle is not open
int f_chsize(int handle, long size);        // 0, or -1
int f_close(int handle);
int f_flush(int handle);                    // the file's data on the disk; 0, or -1

int f_exists(const char* path);             // any entry, file or directory
int f_isdir(const char* path);
int f_isfile(const char* path);             // a regular file (after links)
int f_unlink(const char* path);             // 0, or -1
int f_rename(const char* from, const char* to);  // never replaces; 0, or -1
int f_mkdir(const char* path);
int f_rmdir(const char* path);
int f_chdir(const char* path);
int f_getcwd(char* buf, int size);          // absolute path of the current directory; 0, or -1
// Host paths, as f_getcwd and prog_find give them: the last part (after the
// last separator the host knows), and whether a path stands on its own
// rather than being taken from the current directory.
const char* f_basename(const char* path);
int f_isabsolute(const char* path);
// Remembers the current directory, whatever the length of its path, and
// goes back to it; one place is kept. 0, or -1.
int f_savecwd();
int f_restorecwd();

// The name an existing entry has on disk (last part of `path`), or -1.
int f_realname(const char* path, char* name, int size);
// Renames `from` to `to`, replacing a file `to` if there is one (as an
// atomic step on the host). 0, or -1 with nothing changed.
int f_replace(const char* from, const char* to);
// Renames `from` to `to` taking the last part of `to` exactly as written
// (its folder is looked up as usual), replacing a file of exactly that name
// and no other: a file whose name differs only in case stays. 0, or -1 with
// nothing changed.
int f_replace_exact(const char* from, const char* to);
// Neither rename waits for the folder's new entry to reach the disk:
// f_syncdir does that, once for a batch of changes.

// What the last part of `path` is, a symbolic link not followed.
enum { F_NONE = 0, F_FILE = 1, F_DIR = 2, F_LINK = 3, F_OTHER = 4 };
int f_kind(const char* path);
// The same for the entry named exactly as the last part of `path` (its
// folder looked up as usual): a name that differs in case is another entry.
int f_kindexact(const char* path);
// Creates a new, empty file in `dir` under a temporary name of this
// process's own, which no other process and no 8.3 name can take; its path
// goes to `path`. The handle, or -1.
int f_opentemp(const char* dir, char* path, int size);
// Puts the folder's entries (files created, renamed, linked or deleted in
// it) on the disk, so that they survive a power cut. 0, or -1.
int f_syncdir(const char* path);
// Starts putting the file's data on the disk without waiting; f_flush then
// waits for what is left. Lets many files go to the disk at once.
void f_writeout(int handle);

// What an entry is, a symbolic link not followed.
struct finfo {
    int kind;                 // F_FILE, F_DIR, F_LINK or F_OTHER
    long long size;           // bytes
    unsigned long long id;    // the file's own number on its drive, kept while it lives
    long long mtime, atime;   // contents last changed, last read: nanoseconds since 1970
    unsigned mode;            // the host's permission bits
};
// 0, or -1 when there is no such entry.
int f_info(const char* path, finfo* fi);
// Gives the open file the permission bits and times of `fi`, so that a copy
// stands for the file it was made from. 0, or -1.
int f_setinfo(int handle, const finfo* fi);
// Makes `to` (its last part exactly as written) a second name of the entry
// `from`: the same file with its contents, permissions, times and other
// names; a symbolic link itself, not what it points at. Never replaces.
// 0, or -1 (also where the file system has no second names: copy then).
int f_link(const char* from, const char* to);
// Makes a second name for `from` (as f_link) under a temporary name of
// this process's own in `dir` (as f_opentemp names them), into `path`. 0, or -1.
int f_linktemp(const char* from, const char* dir, char* path, int size);
// Calls fn with the name of each entry of the folder `dir` (file, folder or
// link) that is one of the `n` names in `names` ignoring case, and of each
// temporary file there named as f_opentemp names them (f_istemp), in no
// particular order. Where names differ in case, a folder is read in full
// unless its listing is kept from a read or from this program's own
// changes and the folder has not moved since (identity, times and size as
// then); a read that fails part way counts as a failure. fn must not change
// the folder. The number of entries, or -1 when the folder cannot be read.
int f_eachof(const char* dir, const char* const names[], int n, void (*fn)(const char* name, void* ctx),
             void* ctx);
// Whether `name` is spelled as f_opentemp names its files, by any run of
// this program: "vexm-", digits, optionally "-" and digits, ".tmp".
bool f_istemp(const char* name);

// Holds an exclusive lock on the folder `path` until f_unlockdir or the
// end of the process, whichever comes first. A handle; -1 when the folder
// cannot be opened; -2 when another process holds the lock.
int f_lockdir(const char* path);
void f_unlockdir(int handle);
struct dfree {
    unsigned df_avail;   // free clusters
    unsigned df_total;   // all clusters
    unsigned df_bsec;    // bytes per sector
    unsigned df_sclus;   // sectors per cluster; 0xFFFF: invalid drive
};
// Free space of the file system holding `path`, in DOS's terms: never more
// than 65535 clusters of 32 KiB, so the product of the three figures stays
// within a signed 32-bit number.
void f_getdfree(const char* path, dfree* d);
// A byte count in those terms: clusters of 32 KiB, at most 65535.
dfree dfree_from_bytes(unsigned long long bytes);

struct ffblk {
    char ff_name[256];
    int ff_index;
};
// DOS wildcard search over regular, not hidden files, ignoring case, in the
// order of their names compared ignoring case. 0 when a file was found; -1
// when none was; -2 when the folder cannot be read.
// With `most` above 0 only the first `most` files in that order are found,
// chosen as the folder is read.
int f_findfirst(const char* mask, ffblk* f, int most = 0);
int f_findnext(ffblk* f);
