// The program shell: start-up, main loop, exit handler, main menu, credits.
#pragma once


int vexm_main();             // start-up and the main loop; never returns
void find_folders();         // the data and state folders (folders.cpp)
void launch_duke();          // the exit handler: starts the game when asked to
int main_menu();             // 1..5
void credits();
