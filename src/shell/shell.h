// The program shell: start-up, main loop, exit handler, main menu, credits.
#pragma once


int vexm_main(int argc, char** argv);  // options, start-up and the main loop
// Reads the command line: prints the help and ends (0), or ends with one
// line naming what is wrong (1): an unknown option, or a folder that is not
// the game's. The Duke directory it gives, checked, or null.
const char* read_options(int argc, char** argv);
void launch_duke();          // the exit handler: starts the game when asked to
int main_menu();             // 1..5
void credits();
