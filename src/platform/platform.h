// The services the program asks of its host, with their DOS, BIOS and VGA
// meaning. Two display backends implement the display and keyboard parts
// (desktop on SDL2, headless for tests); the file, directory and program
// services are POSIX code shared by both. Nothing outside src/platform
// includes an SDL or POSIX header.
#pragma once

#include <cstdint>

// ---- display ---------------------------------------------------------------

enum { VGA_TEXT = 3, VGA_13H = 0x13 };

void vga_setmode(int mode);                 // BIOS set-mode: 0x13 or 3
uint8_t* vga_screen();                      // the 64000-byte screen memory
void vga_setdac(int index, int r, int g, int b);  // one DAC entry, 6-bit values
void vga_getdac(int index, uint8_t rgb[3]);
void vga_waitretrace();                     // returns as the next refresh starts
void vga_shown();                           // a full present: shown as its own frame

// ---- keyboard --------------------------------------------------------------

int kb_waiting();                           // BIOS status: a key is waiting
int kb_read();                              // BIOS read: (scan << 8) | ascii, blocks
int con_getch();                            // one byte; an extended key is 0, then its scan code

// ---- console ---------------------------------------------------------------

void con_printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));  // standard output
void con_clear();                           // clear the text screen

// ---- memory and program ----------------------------------------------------

void* mem_alloc(long size);                 // far heap; null when it cannot be had
void prog_atexit(void (*fn)());
[[noreturn]] void prog_exit(int code);      // runs the exit handlers, newest first
void prog_system(const char* command);      // the command interpreter ("echo off" only)
// Starts `prog` (looked up in the current directory only) in place of this
// program with the argument list argv (null-terminated). Returns only when
// that failed.
void prog_exec(const char* prog, const char* const* argv);

// ---- files and directories ---------------------------------------------------
// Paths use "\" or "/" between parts. Each part is looked up as written and,
// when no entry has exactly that name, by the entry whose name matches it
// ignoring ASCII case (the first in byte order).

// F_EXCL with F_CREATE: fail when the entry exists (DOS "create new file").
enum { F_READ = 0, F_RW = 1, F_CREATE = 2, F_TRUNC = 4, F_EXCL = 8 };
enum { F_SEEK_SET = 0, F_SEEK_CUR = 1, F_SEEK_END = 2 };

int f_open(const char* path, int flags);    // handle, or -1
int f_read(int handle, void* buf, unsigned count);   // bytes read, or -1
int f_write(int handle, const void* buf, unsigned count);  // bytes written, or -1
long f_seek(int handle, long offset, int whence);     // new position, or -1
long f_tell(int handle);
long f_length(int handle);                  // -1 when the handle is not open
int f_chsize(int handle, long size);        // 0, or -1
int f_close(int handle);

int f_exists(const char* path);             // any entry, file or directory
int f_isdir(const char* path);
int f_unlink(const char* path);             // 0, or -1
int f_rename(const char* from, const char* to);  // never replaces; 0, or -1
int f_mkdir(const char* path);
int f_rmdir(const char* path);
int f_chdir(const char* path);
int f_getcwd(char* buf, int size);          // absolute path of the current directory; 0, or -1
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
// (its folder is looked up as usual), replacing a file of exactly that name,
// then deletes every other file of that folder whose name matches it ignoring
// case. 0; -1 when the rename failed (nothing changed) or a file of another
// case could not be deleted (the renamed file is in place).
int f_replace_exact(const char* from, const char* to);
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

struct ffblk {
    char ff_name[256];
    int ff_index;
};
// DOS wildcard search over regular, not hidden files, ignoring case, in the
// order of their names compared ignoring case. 0 when a file was found.
// With `most` above 0 only the first `most` files in that order are found,
// chosen as the folder is read.
int f_findfirst(const char* mask, ffblk* f, int most = 0);
int f_findnext(ffblk* f);
