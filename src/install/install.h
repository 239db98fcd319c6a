// The episode installer: the installer screen, the install and uninstall
// sequences, the file operations they are built on, and the extraction from
// the group file.
#pragma once

#include <cstdint>

#define BACKUPDIR "vexm_bu"     // under the Duke directory
#define GROUPFILE "vexm.kgf"    // in the start directory
enum { GROUPENTRIES = 23 };     // entries the install takes

// The names install and uninstall touch: the game's scripts, the episode
// file list, and the episode's two script sets (0: 1.3D, 1: 1.4 and later).
extern const char* const gamescripts[3];
extern const char* const episodefiles[36];
extern const char* const scriptsets[2][3];

void vexm();                 // the installer screen
void install(int version);   // 0: for 1.3D, 1: for 1.4 and later
void uninstall();

// Copies file2copy of fromdir into todir, replacing a file of that name
// there; a missing source is skipped. Fatal errors end the program.
void backup(const char* file2copy, const char* fromdir, const char* todir);
void killfile(const char* filename);     // in the Duke directory, if there
void killbackup(const char* filename);   // in its backup folder, if there
void ren(const char* from, const char* to, const char* dir);  // never replaces

// Writes the first num entries of fromdir's group file into todir, showing
// the percentage done; a missing group file is skipped.
void extract(int num, const char* fromdir, const char* todir);
// Ends the program, before anything is written, when the first num entries
// of fromdir's group file are not all whole with plain file names.
void checkgroup(int num, const char* fromdir);
