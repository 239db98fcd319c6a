// The backup list, vexm.lst in the backup folder: which managed names were
// the game's own before the first install, which files the install put in
// place (size, checksum and the file's identity, so that a file the player
// changed or added since is known and kept), and how far the sequences got.
// It is written before the game folder changes and goes only when an
// uninstall has finished, so a run stopped anywhere is finished correctly by
// the next one.
#pragma once

#include <cstdint>

#include "vars/files.h"

enum { BU_NONE = 0, BU_INSTALLING, BU_INSTALLED, BU_RESTORED };
// Names on disk are managed names in some case: at most 12 characters.
enum { BU_NAME = 13, BU_MAX = 160 };

struct bu_file {
    char name[BU_NAME];
    long long size;
    uint64_t sum;           // bu_sum of the contents
    bool has_id;            // the next two were recorded
    unsigned long long id;  // the file's identity on its drive
    long long mtime;        // its modification time, nanoseconds
};

struct bulist {
    int version;                  // 1: sums are FNV-1a (older lists); 2: XXH3
    int phase;
    int norig;                    // the game's own files, names as on disk
    char orig[BU_MAX][BU_NAME];
    int ninst;                    // what the install put in place
    bu_file inst[BU_MAX];
};

// Reads the list in the folder `budir`: 1 read, 0 there is none, -1 it
// cannot be read or is not a list this program wrote (a line out of place,
// a name that is not a managed name, a number out of range).
int bu_read(const char* budir, bulist* l);
// Writes it whole in place of the old one, on the disk with the folder's
// entry; false when that failed (the old list is then unchanged).
bool bu_write(const char* budir, const bulist* l);

bool bu_isorig(const bulist* l, const char* name);       // exact name
bool bu_addorig(bulist* l, const char* name);            // false: the list is full
const bu_file* bu_installed(const bulist* l, const char* name);

// The checksum of a list of `version`, over bytes as they pass.
struct bu_sum_state {
    int version;
    uint64_t fnv;
    void* xxh;
};
void bu_sum_begin(bu_sum_state* s, int version);
void bu_sum_add(bu_sum_state* s, const void* data, unsigned size);
uint64_t bu_sum_end(bu_sum_state* s);

// Size and checksum of a file; false when it cannot be read.
bool file_sum(const char* path, int version, long long* size, uint64_t* sum);
