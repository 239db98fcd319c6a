// Makes the files of the demo group file in a folder: 23 small files of our
// own making under names from the episode file list, each valid of its kind
// (Build-engine maps, MIDI music, Build ART tile files, CON scripts). The
// build packs them into vexm.kgf with the kgf tool, in the order listed
// there.   demogroup FOLDER

#include "install/install.h"
#include "lib/kgf.h"
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using bytes = std::vector<uint8_t>;

void put8(bytes& b, int v) { b.push_back(uint8_t(v)); }
void put16(bytes& b, int v) {
    put8(b, v & 0xFF);
    put8(b, (v >> 8) & 0xFF);
}
void put32(bytes& b, int32_t v) {
    put16(b, int(uint32_t(v) & 0xFFFF));
    put16(b, int(uint32_t(v) >> 16));
}
void put32be(bytes& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) put8(b, int((v >> s) & 0xFF));
}

// A Build map (version 7): one square room, its four walls, and player
// starts (picture 1405; low tag 1 for a co-operative start).
bytes map_file(int level) {
    const int half = 512 * (2 + level);
    const int32_t floorz = 0, ceilz = -16384 * 2;
    bytes b;
    put32(b, 7);
    put32(b, 0);         // start x
    put32(b, 0);         // start y
    put32(b, floorz - 8192);  // start z, above the floor
    put16(b, 512 * (level % 4));  // start angle
    put16(b, 0);         // start sector

    put16(b, 1);  // sectors
    put16(b, 0);  // first wall
    put16(b, 4);  // wall count
    put32(b, ceilz);
    put32(b, floorz);
    put16(b, 0);  // ceiling stat
    put16(b, 0);  // floor stat
    put16(b, 0);  // ceiling picture
    put16(b, 0);  // ceiling slope
    put8(b, 0), put8(b, 0), put8(b, 0), put8(b, 0);  // shade, palette, panning x, y
    put16(b, 0);  // floor picture
    put16(b, 0);  // floor slope
    put8(b, 0), put8(b, 0), put8(b, 0), put8(b, 0);
    put8(b, 0);   // visibility
    put8(b, 0);   // filler
    put16(b, 0), put16(b, 0), put16(b, -1);  // low tag, high tag, extra

    const int xs[4] = {-half, half, half, -half}, ys[4] = {-half, -half, half, half};
    put16(b, 4);  // walls, clockwise
    for (int w = 0; w < 4; ++w) {
        put32(b, xs[w]);
        put32(b, ys[w]);
        put16(b, (w + 1) % 4);  // next point
        put16(b, -1);           // no wall beyond
        put16(b, -1);           // no sector beyond
        put16(b, 0);            // stat
        put16(b, 0);            // picture
        put16(b, 0);            // over picture
        put8(b, 0), put8(b, 0);     // shade, palette
        put8(b, 8), put8(b, 8);     // repeat x, y
        put8(b, 0), put8(b, 0);     // panning x, y
        put16(b, 0), put16(b, 0), put16(b, -1);
    }

    const int starts = 2 + level % 3;
    put16(b, starts);
    for (int s = 0; s < starts; ++s) {
        put32(b, -half / 2 + s * 256);
        put32(b, half / 2);
        put32(b, floorz);
        put16(b, 0);     // stat
        put16(b, 1405);  // picture: a player start
        put8(b, 0), put8(b, 0), put8(b, 32), put8(b, 0);  // shade, palette, clip distance, filler
        put8(b, 42), put8(b, 36), put8(b, 0), put8(b, 0);  // repeat x, y, offset x, y
        put16(b, 0);     // sector
        put16(b, 10);    // status: players
        put16(b, 1536);  // angle
        put16(b, -1), put16(b, 0), put16(b, 0), put16(b, 0);  // owner, velocities
        put16(b, s == starts - 1 ? 1 : 0);  // low tag: the last one is co-operative
        put16(b, 0), put16(b, -1);
    }
    return b;
}

// A format 0 MIDI file: tempo, an instrument and a short phrase.
bytes midi_file(int tune) {
    bytes t;
    auto delta = [&](uint32_t d) {
        uint8_t v[4];
        int n = 0;
        v[n++] = uint8_t(d & 0x7F);
        while (d >>= 7) v[n++] = uint8_t(0x80 | (d & 0x7F));
        while (n) put8(t, v[--n]);
    };
    delta(0), put8(t, 0xFF), put8(t, 0x51), put8(t, 3), put8(t, 0x07), put8(t, 0xA1), put8(t, 0x20);
    delta(0), put8(t, 0xC0), put8(t, (tune * 11) % 128);
    const int scale[8] = {0, 2, 3, 5, 7, 8, 10, 12};
    for (int k = 0; k < 8; ++k) {
        int note = 48 + tune * 2 + scale[(k * (tune + 2)) % 8];
        delta(0), put8(t, 0x90), put8(t, note), put8(t, 96);
        delta(96), put8(t, 0x80), put8(t, note), put8(t, 0);
    }
    delta(0), put8(t, 0xFF), put8(t, 0x2F), put8(t, 0);

    bytes b = {'M', 'T', 'h', 'd'};
    put32be(b, 6);
    put8(b, 0), put8(b, 0);   // format 0
    put8(b, 0), put8(b, 1);   // one track
    put8(b, 0), put8(b, 96);  // ticks a quarter note
    b.insert(b.end(), {'M', 'T', 'r', 'k'});
    put32be(b, uint32_t(t.size()));
    b.insert(b.end(), t.begin(), t.end());
    return b;
}

// A Build ART file of 256 tiles (file n holds tiles 256n..256n+255); a few
// hold small patterns, the rest are empty.
bytes art_file(int n) {
    const int first = 256 * n, count = 256;
    bytes b;
    put32(b, 1);  // version
    put32(b, count);
    put32(b, first);
    put32(b, first + count - 1);
    auto size = [&](int k) { return k < 4 ? 16 << (k % 2) : 0; };  // 16 or 32 pixels a side
    for (int k = 0; k < count; ++k) put16(b, size(k));  // widths
    for (int k = 0; k < count; ++k) put16(b, size(k));  // heights
    for (int k = 0; k < count; ++k) put32(b, 0);        // animation
    for (int k = 0; k < count; ++k) {
        int s = size(k);
        // Columns one after another, as Build stores them.
        for (int x = 0; x < s; ++x)
            for (int y = 0; y < s; ++y) put8(b, ((x / 4 + y / 4 + n + k) % 2) ? 16 + 8 * k : 160 + n);
    }
    return b;
}

bytes text(const std::string& s) { return bytes(s.begin(), s.end()); }

bytes defs_con(const char* version) {
    return text(std::string("// VEXMOOR definitions for Duke Nukem 3D ") + version +
                "\ndefine VEXMOOR 1\ndefine MOORFOG 4\ndefine MOORWIND 5\n");
}

bytes game_con(const char* version) {
    return text(std::string("// VEXMOOR game script for Duke Nukem 3D ") + version +
                "\ninclude DEFS.CON\ninclude USER.CON\n\nactor MOORFOG 0\n  cstat 32768\nenda\n");
}

bytes user_con(const char* version) {
    std::string s = std::string("// VEXMOOR user settings for Duke Nukem 3D ") + version + "\n";
    s += "definevolumename 0 VEXMOOR\n";
    const char* names[7] = {"GATEHOUSE", "PEAT CUTTINGS", "THE CAIRN", "DROWNED CHAPEL",
                            "SHEEPFOLD", "TOR", "THE LONG BARROW"};
    for (int k = 0; k < 7; ++k)
        s += "definelevelname 0 " + std::to_string(k) + " E1L" + std::to_string(k + 1) + ".MAP 02:30 01:15 " +
             names[k] + "\n";
    s += "music 1 vexm1.mid vexm2.mid vexm3.mid vexm4.mid vexm5.mid vexm6.mid vexm7.mid\n";
    return text(s);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: demogroup FOLDER group_name\n");
        return 2;
    }
    // From the episode's file list: the seven maps, the music, the first
    // three tile files and both script sets, 23 entries in list order.
    std::vector<std::pair<std::string, bytes>> entries;
    for (const char* name : episodefiles) {
        std::string n = name;
        if (n.size() == 8 && n.compare(0, 3, "e1l") == 0) entries.push_back({n, map_file(n[3] - '0')});
        else if (n.compare(0, 4, "vexm") == 0 && n.find(".mid") != std::string::npos)
            entries.push_back({n, midi_file(n[4] - '0')});
        else if (n.compare(0, 5, "tiles") == 0 && n < "tiles003.art") entries.push_back({n, art_file(n[7] - '0')});
    }
    const char* versions[2] = {"1.3D", "1.4"};
    for (int v = 0; v < 2; ++v) {
        entries.push_back({scriptsets[v][0], defs_con(versions[v])});
        entries.push_back({scriptsets[v][1], game_con(versions[v])});
        entries.push_back({scriptsets[v][2], user_con(versions[v])});
    }
    if (entries.size() != size_t(GROUPENTRIES)) {
        std::fprintf(stderr, "demogroup: %zu entries, the install takes %d\n", entries.size(), int(GROUPENTRIES));
        return 1;
    }

    for (const auto& [name, data] : entries) {
        std::string path = std::string(argv[1]) + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        bool ok = f && std::fwrite(data.data(), 1, data.size(), f) == data.size();
        if (f && std::fclose(f) != 0) ok = false;
        if (!ok) {
            std::fprintf(stderr, "demogroup: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    // Packed by the authoring tool, as an episode author would.
    std::vector<std::string> args = {"kgf", "pack", argv[2]};
    for (const auto& entry : entries) args.push_back(std::string(argv[1]) + "/" + entry.first);
    std::vector<char*> argp;
    for (std::string& a : args) argp.push_back(a.data());
    argp.push_back(nullptr);
    return kgf_main(int(args.size()), argp.data());
}
