/*
 * Defines every variable that vars.h declares, and vars_reset restores their start values. vidmem
 * comes from the platform both at static initialisation and in the reset. virmem and sprites start
 * null until a caller sets them.
 */
#include "vars/vars.h"

#include "platform/platform.h"

#include <cstdio>
#include <cstring>

namespace vexmoor {

uint8_t* vidmem = vga_screen();
uint8_t* virmem = nullptr;
uint8_t* sprites = nullptr;
uint8_t Pal[768];
shape_info shape[1];
char dukedir[DUKEDIR_SIZE];   // not_specified from vars_reset on
uint8_t inst_stat = 0;
char launchmap[MAPNAME];
file_list filelist[MAXMAPS];
int16_t index = 0;

void vars_reset() {
    vidmem = vga_screen();
    virmem = nullptr;
    sprites = nullptr;
    std::memset(Pal, 0, sizeof Pal);
    shape[0] = shape_info{};
    std::snprintf(dukedir, sizeof dukedir, "%s", not_specified);
    inst_stat = 0;
    launchmap[0] = 0;
    // Each entry gets "#" and its terminator (2 bytes), the mark for an entry without a name.
    for (file_list& f : filelist) std::memcpy(f.name, "#", 2);
    index = 0;
}

}  // namespace vexmoor
