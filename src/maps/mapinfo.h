// The facts the information screen shows about a map file, read from the
// file's header and its sprite list. The map file (little-endian, signed):
//
//   0  version (4)   4 x (4)   8 y (4)   12 z (4)   16 angle (2)   18 sector (2)
//   20 sectors (2), then 40 bytes a sector
//      walls (2), then 32 bytes a wall
//      sprites (2), then 44 bytes a sprite: picture number at 14, low tag at 38
//
// A sprite with picture 1405 is a player start; with low tag 1 a
// co-operative one.
#pragma once

#include "maps/maps.h"

#include <cstdint>

enum { PLAYERSTART = 1405, SECTORSIZE = 40, WALLSIZE = 32, SPRITESIZE = 44 };

struct mapfacts {
    char name[MAPNAME];      // the file's own name, without its folder
    long size;               // file length in bytes; -1 when it cannot be opened
    int32_t version, x, y;
    int32_t z;               // shifted right by 4, arithmetically: floor(z / 16)
    int16_t ang, sec, sectors, walls, sprites;
    int16_t dm, coop;        // start counts as shown: the starts found, plus 1
    bool dm_na, coop_na;     // shown as "N/A" instead (the count is 1)
};

// Reads the map file at `path` ("\" or "/" between its parts) and fills
// `m`. 0; or -1 when the file cannot be opened, with `m` as the screen
// shows such a file: size -1, zeros, both counts "N/A".
//
// A field that the file does not hold in full reads as 0. A negative sector
// or wall count moves back from where the position stands: the next field is
// read from there, or reads as 0 when that lies before the file's start. The scan
// counts the sprite records the file holds and stops where the file ends,
// however many the header announces.
int mapinfo(const char* path, mapfacts* m);

// A start count as the screen writes it: "N/A" or the number.
void counttext(int16_t count, bool na, char* out, int size);
