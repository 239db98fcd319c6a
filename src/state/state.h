// The install state: reading and writing vexm.kif (the Duke directory and
// the installed flag, which live in vars/vars.h), the one rule for "the
// game is in this folder", and the screen on which the Duke directory is
// typed.
#pragma once

#include "platform/platform.h"
#include "vars/files.h"
#include "vars/vars.h"

#include <cstdint>

// False while no game folder is known ("NOT SPECIFIED", or nothing at all).
bool dukedir_known();

void getdukedir();           // read vexm.kif at start-up (create the default file)
void putdukedir(uint8_t flag, const char* dir);  // rewrite vexm.kif whole: the flag, then the folder
// The same rewrite without the fatal end: false when vexm.kif could not be
// written (missing, read-only, a failed write), for a folder the program
// found itself and can go on using without storing it.
bool trydukedir(uint8_t flag, const char* dir);
void putinststat(uint8_t flag);                  // rewrite byte 0 of vexm.kif

// The game's program file, its archive, and the source port that plays the
// archive without the program file: the game is in folder `dir`: it holds a regular file duke3d.exe, or
// duke3d.grp and EDuke32 is at hand (eduke32_find). Names in any case.
bool game_here(const char* dir);
// EDuke32's program file for the game in `dir`: in `dir` first, then on
// PATH (absolute entries only). 0, with its host path in `path`; or -1.
enum { PROGPATH = F_MAXPATH };    // room for a program's host path
int eduke32_find(const char* dir, char* path, int size);
// Whether the folder `path` (absolute, or relative to the current folder)
// holds the game by game_here: the folder is entered and the game looked for
// inside it, so a relative path is tested as the exit handler will use it;
// then the program goes back to where it was. GAME_IN; NO_FOLDER when it
// cannot be entered; NO_GAME.
enum { GAME_IN, NO_FOLDER, NO_GAME };
int game_in(const char* path);

void change_dir();           // the directory entry screen
// The screen's one-line editor: reads keys until Enter (1, `path` holds the
// 0..TYPED_MAX characters typed) or Escape (0). Draws straight onto the screen.
int editpath(char* path);
