// The Duke directory and the installed flag, kept in vexm.kif, and the
// screen on which the Duke directory is typed.
#pragma once

#include <cstdint>

extern char dukedir[50];     // the game folder as typed, or "NOT SPECIFIED"
extern uint8_t inst_stat;    // 1 installed, 0 not

// False while no game folder is known ("NOT SPECIFIED", or nothing at all).
bool dukedir_known();

void getdukedir();           // read vexm.kif at start-up (create the default file)
void putdukedir();           // rewrite vexm.kif whole: inst_stat, then dukedir
void putinststat();          // rewrite byte 0 of vexm.kif with inst_stat

void change_dir();           // the directory entry screen
// The screen's one-line editor: reads keys until Enter (1, `path` holds the
// 0..28 characters typed) or Escape (0). Draws straight onto the screen.
int editpath(char* path);
