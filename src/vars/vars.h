// The program's state: the variables that live from start-up to the end and
// cross screens, declared here with what each holds and defined in
// vars.cpp, nowhere else. Any code may read and write them: a file that uses
// one includes this header. They are named without their namespace (the
// using-declarations at the end), all but `index`, which is written
// vexmoor::index since the C library has a function of that name.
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
};

struct file_list {
    char name[MAPNAME];  // a file name, or "#" for an entry without one
};

// The display.
extern uint8_t* vidmem;        // the screen
extern uint8_t* virmem;        // the off-screen buffer, where every frame is composed
extern uint8_t* sprites;       // the picture store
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
// no buffers, "NOT SPECIFIED", not installed, no launch request, an empty
// map list, a black palette.
void vars_reset();

}  // namespace vexmoor

using vexmoor::MAPNAME;
using vexmoor::MAXMAPS;
using vexmoor::shape_info;
using vexmoor::file_list;
using vexmoor::vidmem;
using vexmoor::virmem;
using vexmoor::sprites;
using vexmoor::Pal;
using vexmoor::shape;
using vexmoor::dukedir;
using vexmoor::inst_stat;
using vexmoor::launchmap;
using vexmoor::filelist;
