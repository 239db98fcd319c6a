// What the install and uninstall make sure of before they change anything:
// the Duke directory is there, no other copy of the program works in it,
// the backup folder is a real folder of its own, the backup list can be
// read, nothing that is not a file stands where a file will be written,
// and the drive has room.
#pragma once

#include "install/bulist.h"
#include "install/copy.h"

// The paths a sequence works with.
struct seqdirs {
    char duke[PATHLEN];     // the Duke directory
    char bu[PATHLEN];       // its backup folder
};

// Each ends the program with a message naming what is wrong.
void plan_dirs(seqdirs* d);                  // the Duke directory is there
int plan_lock(const seqdirs* d);             // the lock's handle
void plan_backupdir(const seqdirs* d);       // absent, or a real folder
void plan_list(const seqdirs* d, bulist* l); // the list, or none (phase BU_NONE)
void plan_room_for(const seqdirs* d, const char* name);  // absent, or a file

// The files and links of managed names in `dir`, as on disk, in byte
// order; the count. With `temps`, also the temporary files a stopped run
// left there. The folder is read once, in full; one that cannot be read
// ends the program.
int managed_in(const char* dir, char names[][BU_NAME], int max, found_temps* temps = nullptr);
