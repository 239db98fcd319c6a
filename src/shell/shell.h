// The program shell: start-up, main loop, exit handler, main menu, credits.
#pragma once

// "" nothing, "nomap###" the episode, else a map name: a file name as the
// host gives it, up to 255 characters.
extern char launchmap[256];

int vexm_main();             // start-up and the main loop; never returns
void launch_duke();          // the exit handler: starts the game when asked to
int main_menu();             // 1..5
void credits();
