// The program's state: the variables that live from start-up to the end and
// cross screens, defined here and nowhere else. Each subsystem's header
// makes its own visible by name (video.h the buffers, the row table and the
// picture descriptor; state.h the Duke directory, the installed flag and
// the launch request; maps/filelist.h the map name list). `index` is used
// as vexmoor::index, since the C library has a function of that name.
#pragma once

#include "vars/dukedir.h"

#include <cstdint>

namespace vexmoor {

// A map's file name as the host's folder listing gives it: up to 255
// characters (the longest name a Linux folder holds) and the terminator.
enum { MAPNAME = 256, MAXMAPS = 500 };

struct shape_info {
    int16_t width;
    int16_t height;
    int32_t offset;
    int16_t x_hot;
    int16_t y_hot;
};

struct file_list {
    char name[MAPNAME];  // a file name, or "#" for an entry without one
};

// The display.
extern uint8_t* vidmem;        // the screen
extern uint8_t* virmem;        // the off-screen buffer, where every frame is composed
extern uint8_t* sprites;       // the picture store
extern uint16_t y_table[200];  // entry n = n x 320
extern uint8_t Pal[768];       // the palette of the picture last loaded
extern shape_info shape[1];    // its size

// The game folder and the launch.
extern char dukedir[DUKEDIR_SIZE];  // the game folder (vars/dukedir.h), or "NOT SPECIFIED"
extern uint8_t inst_stat;      // 1 installed, 0 not
// "" nothing, "nomap###" the episode, else a map name: a file name as the
// host gives it, up to 255 characters.
extern char launchmap[MAPNAME];

// The map name list, filled from the Duke directory each time the browser
// is entered.
extern file_list filelist[MAXMAPS];
extern int16_t index;          // names in the list

// Every variable as at program start: the screen pointer from the platform,
// no buffers, the row table filled, "NOT SPECIFIED", not installed, no
// launch request, an empty map list, a black palette.
void vars_reset();

}  // namespace vexmoor
