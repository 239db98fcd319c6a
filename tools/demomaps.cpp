// Demo user maps for the demo game folder, and the information screen the
// program shows for one of them.
//
//   demomaps GAMEDIR
//       writes valid Build-engine maps (version 7) into GAMEDIR: rooms in a
//       row, walls joining them, player starts and other sprites; enough for
//       three pages of the browser, with varied headers and names.
//   demomaps --expect STARTDIR DUKEDIR KEYS EXPECTED.png [SHOT.png]
//       runs the map browser headlessly in STARTDIR (which holds loader.kaf)
//       on the Duke directory DUKEDIR, types KEYS (the letters H I K M P Q
//       act as Up, Page Up, Left, Right, Down, Page Down) and Enter, and
//       saves the information screen then shown, with its palette, as
//       EXPECTED.png; prints the name that Enter there plays; with SHOT.png
//       also compares that screenshot with it (exit code 1 when they differ).
#include "maps/maps.h"
#include "platform/png/png.h"
#include "platform/testing.h"
#include "shell/shell.h"
#include "state/state.h"
#include "video/video.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// ---- writing maps ----

struct out {
    std::string b;
    void i8(int v) { b += char(v & 0xFF); }
    void i16(int v) { i8(v), i8(v >> 8); }
    void i32(int32_t v) { i16(v & 0xFFFF), i16(int(uint32_t(v) >> 16)); }
};

struct sprite {
    int32_t x, y, z;
    int16_t picnum, ang, sectnum, lotag;
};

struct level {
    int rooms;           // in a row along x, 2048 units wide each
    int32_t floorz;      // the floor's height (z grows downward, 16 z units a map unit)
    int starts, coop;    // player starts, of them co-operative (low tag 1)
    int props;           // other sprites
    int startroom;
};

const int32_t ROOM = 2048, EYE = 40 << 8, CEILING = 64 << 8;
const int16_t APLAYER = 1405;
const int16_t props[] = {1, 20, 51, 61, 84, 145, 909, 1301};

std::string build(const level& l, uint32_t seed) {
    auto rnd = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % unsigned(n));
    };
    std::vector<sprite> list;
    for (int s = 0; s < l.starts; ++s) {
        int room = (l.startroom + s) % l.rooms;
        list.push_back({room * ROOM + 512 + 256 * (s / l.rooms % 4), 512 + 256 * (s % 4), l.floorz - EYE,
                        APLAYER, int16_t((s * 512) & 2047), int16_t(room), int16_t(s >= l.starts - l.coop ? 1 : 0)});
    }
    for (int p = 0; p < l.props; ++p) {
        int room = rnd(l.rooms);
        list.push_back({room * ROOM + 128 + rnd(ROOM - 256), 128 + rnd(ROOM - 256), l.floorz,
                        props[rnd(int(sizeof props / sizeof props[0]))], int16_t(rnd(2048)), int16_t(room), 0});
    }
    // Mix the starts in among the other sprites.
    for (size_t i = list.size(); i > 1; --i) std::swap(list[i - 1], list[size_t(rnd(int(i)))]);

    out o;
    o.i32(7);
    if (l.starts > 0) {
        const sprite& first = [&]() -> const sprite& {
            for (const sprite& s : list)
                if (s.picnum == APLAYER) return s;
            return list[0];
        }();
        o.i32(first.x), o.i32(first.y), o.i32(first.z), o.i16(first.ang), o.i16(first.sectnum);
    } else {
        o.i32(l.startroom * ROOM + ROOM / 2), o.i32(ROOM / 2), o.i32(l.floorz - EYE), o.i16(1536), o.i16(l.startroom);
    }

    o.i16(l.rooms);
    for (int r = 0; r < l.rooms; ++r) {
        o.i16(4 * r), o.i16(4);                      // first wall, walls
        o.i32(l.floorz - CEILING), o.i32(l.floorz);  // ceiling and floor heights
        o.i16(r == l.rooms - 1 ? 1 : 0), o.i16(0);   // ceiling and floor flags: the last room open to the sky
        o.i16(r % 2 ? 183 : 181), o.i16(0), o.i8(0), o.i8(0), o.i8(0), o.i8(0);  // ceiling
        o.i16(r % 2 ? 171 : 173), o.i16(0), o.i8(8), o.i8(0), o.i8(0), o.i8(0);  // floor
        o.i8(0), o.i8(0), o.i16(0), o.i16(0), o.i16(-1);                       // visibility, tags, extra
    }
    o.i16(4 * l.rooms);
    for (int r = 0; r < l.rooms; ++r) {
        int32_t x0 = r * ROOM, x1 = x0 + ROOM;
        const int32_t xs[4] = {x0, x1, x1, x0}, ys[4] = {0, 0, ROOM, ROOM};
        for (int k = 0; k < 4; ++k) {
            // Wall 1 of a room (its right side) and wall 3 of the next (its
            // left side) are the two faces of one opening.
            int nextwall = -1, nextsector = -1;
            if (k == 1 && r + 1 < l.rooms) nextwall = 4 * (r + 1) + 3, nextsector = r + 1;
            if (k == 3 && r > 0) nextwall = 4 * (r - 1) + 1, nextsector = r - 1;
            o.i32(xs[k]), o.i32(ys[k]);
            o.i16(4 * r + (k + 1) % 4), o.i16(nextwall), o.i16(nextsector);
            o.i16(0), o.i16(r % 3 == 2 ? 795 : 792), o.i16(0);  // flags, picture, masked picture
            o.i8(0), o.i8(0), o.i8(16), o.i8(8), o.i8(0), o.i8(0);
            o.i16(0), o.i16(0), o.i16(-1);
        }
    }
    o.i16(int(list.size()));
    for (const sprite& s : list) {
        o.i32(s.x), o.i32(s.y), o.i32(s.z);
        o.i16(s.picnum == APLAYER ? 257 : 1), o.i16(s.picnum);  // flags, picture
        o.i8(0), o.i8(0), o.i8(32), o.i8(0);                   // shade, palette, clipping, filler
        o.i8(s.picnum == APLAYER ? 42 : 32), o.i8(s.picnum == APLAYER ? 36 : 32), o.i8(0), o.i8(0);
        o.i16(s.sectnum), o.i16(s.picnum == APLAYER ? 10 : 0), o.i16(s.ang), o.i16(-1);
        o.i16(0), o.i16(0), o.i16(0);                          // velocities
        o.i16(s.lotag), o.i16(0), o.i16(-1);                   // low and high tags, extra
    }
    return o.b;
}

bool save(const std::string& path, const std::string& data) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    return std::fclose(f) == 0 && ok;
}

int write_maps(const std::string& dir) {
    struct named {
        const char* name;
        level l;
    };
    // Maps whose headers show each kind of fact.
    const named special[] = {
        {"MOORGATE.MAP", {4, 0, 4, 3, 12, 0}},                        // co-operative starts
        {"DMARENA.MAP", {6, 8192, 8, 0, 30, 2}},                      // deathmatch starts only
        {"emptyhall.map", {2, 0, 0, 0, 5, 1}},                        // no player start
        {"THEPIT.MAP", {3, -65536, 1, 0, 4, 2}},                      // far above the origin
        {"CAIRN.MAP", {1, 40960, 2, 1, 0, 0}},                        // below it: a positive z
        {"bogfen.map", {5, 4096, 3, 1, 20, 4}},                       // lower case
        {"fenwick_cottage.map", {2, 0, 2, 2, 6, 1}},                  // long names
        {"the_long_road_across_the_moor.map", {6, 2048, 5, 2, 40, 5}},
    };
    bool ok = true;
    int count = 0;
    for (const named& n : special) ok = save(dir + "/" + n.name, build(n.l, uint32_t(++count))) && ok;
    // The game's own episode 1 maps, which the install saves and puts back.
    for (int i = 1; i <= 7; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "E1L%d.MAP", i);
        ok = save(dir + "/" + name, build(level{2 + i % 4, 0, 1 + i % 3, i % 2, 8 + i, 0}, uint32_t(1000 + i))) && ok;
        ++count;
    }
    // Enough more for three pages.
    for (int i = 1; i <= 165; ++i) {
        uint32_t h = uint32_t(i) * 2654435761u;
        level l{1 + int(h % 6), int32_t((int(h >> 8) % 9) - 3) * 4096, int(h >> 12) % 5, 0, int(h >> 16) % 25, 0};
        l.coop = l.starts > 1 ? int(h >> 20) % l.starts : 0;
        l.startroom = int(h >> 24) % l.rooms;
        char name[16];
        std::snprintf(name, sizeof name, "MOOR%03d.MAP", i);
        ok = save(dir + "/" + name, build(l, h)) && ok;
        ++count;
    }
    if (!ok) {
        std::fprintf(stderr, "demomaps: cannot write the maps into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}

// ---- the expected information screen ----

void start(const char* startdir, const char* duke) {
    headless_reset();
    if (f_chdir(startdir) != 0) {
        std::fprintf(stderr, "demomaps: no folder %s\n", startdir);
        std::exit(1);
    }
    static uint8_t vir[64000], spr[64000];
    vexmoor::vars_reset();
    virmem = vir;
    sprites = spr;
    mode13h(1);
    std::snprintf(dukedir, sizeof dukedir, "%s", duke);
}

// `name` as seen from the folder the tool was started in.
std::string from_start(const std::string& here, const char* name) {
    return name[0] == '/' ? std::string(name) : here + "/" + name;
}

int expect(const char* startdir, const char* duke, const char* keys, const char* pngarg, const char* shotarg) {
    char here[4096];
    if (f_getcwd(here, sizeof here) != 0) return 1;
    std::string pngpath = from_start(here, pngarg), shotpath = shotarg ? from_start(here, shotarg) : "";
    const char* png = pngpath.c_str();
    const char* shot = shotarg ? shotpath.c_str() : nullptr;
    start(startdir, duke);
    headless_type(keys);
    headless_key(13);
    try {
        user_level();
        std::fprintf(stderr, "demomaps: the browser left before the information screen\n");
        return 1;
    } catch (const keys_exhausted&) {
    }
    uint8_t screen[64000], pal[768];
    for (int i = 0; i < 64000; ++i) screen[i] = vidmem[i];
    for (int i = 0; i < 768; ++i) pal[i] = dac_to_8bit(headless_dac()[i]);
    std::string err;
    if (!png_write_indexed(png, 320, 200, screen, pal, &err)) {
        std::fprintf(stderr, "demomaps: %s\n", err.c_str());
        return 1;
    }

    // Again, with Enter on the information screen: the name it plays.
    start(".", duke);
    headless_type(keys);
    headless_type("\r\r");
    try {
        user_level();
    } catch (const program_end&) {
    } catch (const keys_exhausted&) {
    }
    if (!launchmap[0]) {
        std::fprintf(stderr, "demomaps: Enter plays nothing (no game in %s?)\n", duke);
        return 1;
    }
    std::printf("%s\n", launchmap);
    if (!shot) return 0;

    png_picture got;
    if (!png_read(shot, &got, &err)) {
        std::fprintf(stderr, "demomaps: %s: %s\n", shot, err.c_str());
        return 1;
    }
    if (!got.indexed || got.width != 320 || got.height != 200) {
        std::fprintf(stderr, "demomaps: %s is not a 320 x 200 indexed picture\n", shot);
        return 1;
    }
    long pixels = 0, entries = 0;
    for (int i = 0; i < 64000; ++i) pixels += got.pixels[size_t(i)] != screen[i];
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c)
            if (i < got.colours ? got.palette[i * 3 + c] != pal[i * 3 + c] : true) {
                ++entries;
                break;
            }
    if (pixels || entries) {
        std::fprintf(stderr, "demomaps: %s differs from %s: %ld pixels, %ld palette entries\n", shot, png, pixels, entries);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) return write_maps(argv[1]);
    if ((argc == 6 || argc == 7) && std::string(argv[1]) == "--expect")
        return expect(argv[2], argv[3], argv[4], argv[5], argc == 7 ? argv[6] : nullptr);
    std::fprintf(stderr,
                 "usage: demomaps GAMEDIR\n"
                 "       demomaps --expect STARTDIR DUKEDIR KEYS EXPECTED.png [SHOT.png]\n");
    return 2;
}
