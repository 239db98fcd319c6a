// What the file operations and the extraction share: path building, the
// free-space check and the copy through a temporary
// file that goes into place only when it is whole.
#pragma once

#include <cstdint>

#include "state/paths.h"
// Bytes moved by one read and one write.
enum { COPYBLOCK = 65536 };

// Temporary files are named "vexm-<process>.tmp" (or "vexm-<process>-<n>.tmp")
// in their target folder: private to the process, and not 8.3 names, so no
// managed name or group entry can take them. True for exactly such a name.

// joinpath, or the end of the program when the path would not fit.
void mustjoin(char* out, const char* dir, const char* name);


// Ends the program unless the Duke directory's drive has `length` bytes free.
void space_check(long length);

// Opens a new, empty temporary file in `dir` (its path into `tmp`, a
// PATHLEN buffer); -1 when it cannot be created.
int open_temp(const char* dir, char* tmp);

// Puts the temporary file `tmp` (open as `handle`, whole) in place as
// `target`: flushed to the disk, closed, renamed over `target` (exact: the
// name exactly as written; else the file of that name ignoring case). The
// folder's entry reaches the disk with the caller's f_syncdir. On failure
// the temporary file is gone, the target untouched, and -1.
int commit_temp(int handle, const char* tmp, const char* target, bool exact);

// The temporary files a stopped run of this program left in a folder: only
// names it gives its own files (f_istemp).
struct found_temps {
    int n;
    char names[32][40];
};
// Notes `name` when it is one of them.
void note_temp(found_temps* t, const char* name);
// Deletes them from `dir` (files only). Called with the folder's lock held.
void killtemps(const char* dir, const found_temps* t);

struct bu_sum_state;
// Copies `length` bytes from `from` to `to` in blocks of COPYBLOCK, adding
// them to `sum` when given; a short read or write ends the program with its
// message about `name` (`group`: the read is from the group file), after
// removing the temporary file `tmp`.
void copy_blocks(int from, int to, long length, const char* name, bool group, const char* tmp,
                 bu_sum_state* sum = nullptr);

// Closes the temporary file and removes it, before a fatal end.
void drop_temp(int handle, const char* tmp);
