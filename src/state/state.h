// The install state: reading and writing vexm.kif (the Duke directory and
// the installed flag, which live in vars/vars.h), the one rule for "the
// game is in this folder", and the screen on which the Duke directory is
// typed.
#pragma once

#include "vars/files.h"
#include "vars/vars.h"

#include <cstdint>

// False while no game folder is known ("NOT SPECIFIED", or nothing at all).
bool dukedir_known();

void getdukedir();           // read vexm.kif at start-up (create the default file)
void putdukedir(uint8_t flag, const char* dir);  // rewrite vexm.kif whole: the flag, then the folder
void putinststat(uint8_t flag);                  // rewrite byte 0 of vexm.kif

// The game's program file, its archive, and the source port that plays the
// archive without the program file: the game is in folder `dir`: it holds a regular file duke3d.exe, or
// duke3d.grp and EDuke32 is at hand (eduke32_find). Names in any case.
bool game_here(const char* dir);
// EDuke32's program file for the game in `dir`: in `dir` first, then on
// PATH (absolute entries only). 0, with its host path in `path`; or -1.
enum { PROGPATH = 4096 };    // room for a program's host path
int eduke32_find(const char* dir, char* path, int size);

void change_dir();           // the directory entry screen
// The screen's one-line editor: reads keys until Enter (1, `path` holds the
// 0..28 characters typed) or Escape (0). Draws straight onto the screen.
int editpath(char* path);
