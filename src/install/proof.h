// Telling the files the install put in the Duke directory from everything
// else there: the uninstall deletes a file only when it can show that the
// install put it there, and the sequences check the backup list against the
// folder with the same proof.
#pragma once

#include "install/bulist.h"
#include "install/plan.h"

// True when the file `name` (its exact name in the Duke directory) is one
// the install put there: the list's record of it matches (the same file, or
// the same size and checksum); or, when the list holds no record of it and
// is not the list of a finished install, it equals byte for byte the group
// file's entry of that name (for a game script, the matching script of
// either set).
bool put_there(const seqdirs* d, const bulist* l, const char* name);
// True when it is the very file a record names (same identity, size and
// modification time): no byte read.
bool same_file(const seqdirs* d, const bu_file* rec, const char* name);
// True when it equals its group file entry byte for byte.
bool group_copy(const seqdirs* d, const char* name);
// Forget the group file's entries: they are read again when next needed.
void proof_reset();
