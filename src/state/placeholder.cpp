// Stand-in until the install-state file and the directory screen land.
#include "state/state.h"

char dukedir[50] = "NOT SPECIFIED";
uint8_t inst_stat = 0;

void getdukedir() {}
void change_dir() {}
