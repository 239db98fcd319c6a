// The group file's entries written into temporary files of the folder they
// go to, all of them before any is put in place, so that they reach the disk
// together and each goes in whole.
#pragma once

#include "install/copy.h"
#include "install/group.h"

#include <cstdint>

struct staged_file {
    char name[GRP_NAME + 1];  // the entry's name
    char tmp[PATHLEN];        // where its bytes wait
    long size;
    uint64_t sum;             // bu_sum (version 2) of its bytes
};

// Writes the first `num` entries of fromdir's group file into temporary
// files of `todir`, showing the percentage done, and puts them on the disk
// together. A fault ends the program after removing every temporary file
// made. The count staged.
int stage_group(int num, const char* fromdir, const char* todir, staged_file* out);
// Removes the temporary files of staged entries not yet put in place.
void drop_staged(staged_file* s, int n);
