// Shared by the map tests: a Duke directory with map files, crafted map
// files, and finding the browser's pointer on the screen.
#pragma once

#include "harness.h"
#include "maps/maps.h"

#include <cstdint>
#include <string>
#include <vector>

// One sprite record: the fields the information screen reads, and the high
// tag right behind the low tag.
struct spr {
    int16_t picnum = 0, lotag = 0, hitag = 0, cstat = 0;
};

// A map file. The sector, wall and sprite counts are written as given; the
// records written are `sectors` x 40 and `walls` x 32 zero bytes (none when
// a count is negative) and the sprites listed.
struct mapdesc {
    int32_t version = 7, x = 0, y = 0, z = 0;
    int16_t ang = 0, sec = 0, sectors = 0, walls = 0;
    int sprites = LISTED;    // the sprite count written
    static constexpr int LISTED = -100000;  // as many as listed
    std::vector<spr> list;
};
std::string mapbytes(const mapdesc& d);

// The 16-bit little-endian bytes of v.
std::string le16s(int v);

class Maps : public Headless {
protected:
    void SetUp() override;
    // Makes folder GAME (the Duke directory) and files in it.
    void game(const std::string& name, const std::string& bytes = "x") const { write("GAME/" + name, bytes); }
    // n maps named M001.MAP, M002.MAP, ... in GAME.
    void maps(int n) const;
    // The game's program file in GAME, executable.
    void put_game() const;

    // The plain colour of the test pictures behind the screens' texts.
    static constexpr int GROUND = 11;
    // True when the screen shows exactly one "@" pointer, at (cx, cy).
    static bool pointer_at(int cx, int cy);
    // Queues keys: u d l r Up Down Left Right, < > Page Up Page Down (all
    // extended), e Enter, x Escape; any other character as typed.
    static void keys(const std::string& k);
};
