// The backup list, vexm.lst in the backup folder: which managed names were
// the game's own before the first install, which files the install put in
// place (with their size and a checksum, so that a file the player changed
// since is known), and how far the sequences got. It is written before the
// game folder changes and goes only when an uninstall has finished, so a
// run stopped anywhere is finished correctly by the next one.
#pragma once

#include <cstdint>

#include "vars/files.h"

enum { BU_NONE = 0, BU_INSTALLING, BU_INSTALLED, BU_RESTORED };
// Names on disk are managed names in some case: at most 12 characters.
enum { BU_NAME = 13, BU_MAX = 160 };

struct bu_file {
    char name[BU_NAME];
    long size;
    uint64_t sum;
};

struct bulist {
    int phase;
    int norig;                    // the game's own files, names as on disk
    char orig[BU_MAX][BU_NAME];
    int ninst;                    // what the install put in place
    bu_file inst[BU_MAX];
};

// Reads the list in the folder `budir`: 1 read, 0 there is none, -1 it
// cannot be read or is not a list this program wrote.
int bu_read(const char* budir, bulist* l);
// Writes it whole in place of the old one; false when that failed (the old
// list is then unchanged).
bool bu_write(const char* budir, const bulist* l);

bool bu_isorig(const bulist* l, const char* name);       // exact name
const bu_file* bu_installed(const bulist* l, const char* name);

// Size and checksum of a file; false when it cannot be read.
bool file_sum(const char* path, long* size, uint64_t* sum);
