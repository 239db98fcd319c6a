// The episode installer: the installer screen, the install and uninstall
// sequences, the file operations they are built on, and the extraction from
// the group file.
#pragma once

#include <cstdint>

#include "vars/files.h"

enum { GROUPENTRIES = 23 };     // entries the install takes

// The names install and uninstall touch: the game's scripts, the episode
// file list, and the episode's two script sets (0: 1.3D, 1: 1.4 and later).
extern const char* const gamescripts[3];
extern const char* const episodefiles[36];
extern const char* const scriptsets[2][3];
// True when `name` is one of the 36 episode file names (episode_name) or of
// the 39 managed names (managed_name), ignoring case.
bool episode_name(const char* name);
bool same_name(const char* a, const char* b);   // equal ignoring ASCII case
bool managed_name(const char* name);

void vexm();                 // the installer screen
void install(int version);   // 0: for 1.3D, 1: for 1.4 and later
void uninstall();

// Copies file2copy of fromdir into todir, replacing a file of that name
// there, with the source's permissions and times; a missing source is
// skipped. Fatal errors end the program. The new entry reaches the disk with
// the caller's f_syncdir of todir.
void backup(const char* file2copy, const char* fromdir, const char* todir);

// Writes the first num entries of fromdir's group file into todir, showing
// the percentage done; a missing group file is skipped.
void extract(int num, const char* fromdir, const char* todir);
// Ends the program, before anything is written, when fromdir's group file
// is missing or cannot be read, or its first num entries are not all whole
// and named after files of the episode's file list. Their headers go to
// `list` when it is given.
struct grp_entry;
void checkgroup(int num, const char* fromdir, grp_entry* list = nullptr);
// Ends the program unless both script sets are among the `num` entries.
void checkscripts(const grp_entry* list, int num);
