// The group file vexm.kgf: a headerless run of entries, each a 12-byte name
// padded at the end with '#', a 4-byte little-endian signed length and the
// data. This is its one reader. It draws nothing and ends nothing, so the
// tools that make and list group files use it as the installer does.
#pragma once

#include <cstdint>

enum { GRP_NAME = 12, GRP_HEADER = 16 };

struct grp_entry {
    char name[GRP_NAME + 1];  // up to the first '#'; unprintable bytes shown as '?'
    int32_t length;
};

enum grp_status {
    GRP_OK,
    GRP_END,          // the file ends where an entry would begin
    GRP_CUT_NAME,     // the file ends inside an entry's name
    GRP_CUT_LENGTH,   // ... inside its length
    GRP_CUT_DATA,     // ... inside its data
    GRP_BAD_NAME,     // the name is not a plain file name
    GRP_BAD_LENGTH,   // the length is negative
    GRP_READ_FAIL,    // a read failed
    GRP_OPEN_FAIL,    // the file cannot be opened
    GRP_FOREIGN,      // an entry the install takes is not a file of the episode
};

// A plain 8.3 file name: 1 to 8 characters, then optionally a dot and 1 to
// 3 more; letters, digits and ! $ % & ' ( ) - @ ^ _ ` { } ~ only. No path
// separator, drive colon, "." or "..", space or control byte gets through.
bool grp_plain_name(const char* name);

// The 16 header bytes of an entry; the name must be a plain file name.
void grp_header(const char* name, int32_t length, uint8_t out[GRP_HEADER]);

// Reads the next entry's header from an open file (platform handle) and
// checks it: GRP_OK, GRP_END, GRP_CUT_NAME, GRP_CUT_LENGTH, GRP_BAD_NAME,
// GRP_BAD_LENGTH or GRP_READ_FAIL. The file is then at the entry's data.
int grp_read_header(int handle, grp_entry* e);

struct grp_fault {
    int status;
    int entry;
    grp_entry e;
};

// The one walk over a group file's entries, for the check, the extraction
// and the tools: each header read and checked, and the entry's data known to
// lie inside the file, before anyone reads it.
struct grp_walk {
    int handle;   // the open group file
    long size;    // its length
    long data;    // where the current entry's data starts
    grp_fault at; // the current entry (1-based) and, after a fault, what it was
};
void grp_begin(grp_walk* w, int handle);
// Reads the next entry's header; the file is then at its data. GRP_OK,
// GRP_END, or a fault (kept in w->at).
int grp_next(grp_walk* w);
// Moves past the current entry's data. GRP_OK or GRP_READ_FAIL.
int grp_skip(grp_walk* w);

// Walks the first `num` entries of the group file at `path` without reading
// their data: every header whole and sound, every entry's data inside the
// file. GRP_OK, or the first fault found, with the entry's number (1-based)
// and what is known of it in `at`.
// With `list`, the headers of the `num` entries go there.
int grp_check(const char* path, int num, grp_fault* at, grp_entry* list = nullptr);

// A one-line description of a fault in the group file called `file`.
void grp_describe(const grp_fault* at, const char* file, char* out, int size);
