// The Duke directory and the installed flag, kept in vexm.kif.
#pragma once

#include <cstdint>

extern char dukedir[50];     // the game folder as typed, or "NOT SPECIFIED"
extern uint8_t inst_stat;    // 1 installed, 0 not

void getdukedir();           // read vexm.kif at start-up (create the default file)
void change_dir();           // the directory entry screen
