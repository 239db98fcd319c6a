// Shared by the map tests.
#include "maps_fixture.h"

#include "platform/testing.h"
#include "state/state.h"

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

// Two bytes, low byte first: 0x1234 gives "\x34\x12".
std::string le16s(int v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; }

namespace {
// Low 16 bits first, then the high 16; -1 gives four 0xFF bytes because each half is masked.
std::string le32s(int32_t v) { return le16s(v & 0xFFFF) + le16s((v >> 16) & 0xFFFF); }
}  // namespace

// Builds a map file from a description: version and x, y, z as 32-bit values and ang and sec as
// 16-bit values, then each count with zeroed records (40 bytes per sector, 32 per wall). Sprites
// are 44-byte records with cstat at offset 12, picnum at 14, lotag at 38 and hitag at 40. A
// negative count is written but adds no records; sprites == LISTED writes list.size() as the
// count, and any other value is written as given, whatever the list holds.
std::string mapbytes(const mapdesc& d) {
    std::string b = le32s(d.version) + le32s(d.x) + le32s(d.y) + le32s(d.z) + le16s(d.ang) + le16s(d.sec);
    b += le16s(d.sectors) + std::string(size_t(d.sectors > 0 ? d.sectors : 0) * 40, '\0');
    b += le16s(d.walls) + std::string(size_t(d.walls > 0 ? d.walls : 0) * 32, '\0');
    b += le16s(d.sprites == mapdesc::LISTED ? int(d.list.size()) : d.sprites);
    for (const spr& s : d.list) {
        std::string r(44, '\0');
        r.replace(12, 2, le16s(s.cstat));
        r.replace(14, 2, le16s(s.picnum));
        r.replace(38, 2, le16s(s.lotag));
        r.replace(40, 2, le16s(s.hitag));
        b += r;
    }
    return b;
}

void Maps::SetUp() {
    Headless::SetUp();
    write_art();
    fs::create_directory(path("GAME"));
    std::strcpy(dukedir, "GAME");
    mode13h(1);
}

// Names are zero-padded, so for n = 3 the files are M001.MAP, M002.MAP and M003.MAP.
void Maps::maps(int n) const {
    for (int i = 1; i <= n; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "M%03d.MAP", i);
        game(name);
    }
}

void Maps::put_game() const {
    game("DUKE3D.EXE", host_program());
    fs::permissions(path("GAME/DUKE3D.EXE"), fs::perms::owner_exec, fs::perm_options::add);
}

// Draws "@" in colour 4 onto a blank screen and compares only which pixels are colour 4, so a
// second pointer or a stray colour-4 pixel anywhere also fails.
bool Maps::pointer_at(int cx, int cy) {
    static uint8_t want[64000];
    std::memset(want, 0, sizeof want);
    typetext(cx, cy, "@", 4, want);
    for (int i = 0; i < 64000; ++i)
        if ((vidmem[i] == 4) != (want[i] == 4)) return false;
    return true;
}

// The letters u, d, l, r, < and > queue extended keys, e and x queue 13 and 27, and any other
// character is queued as its own code.
void Maps::keys(const std::string& k) {
    for (char c : k) {
        switch (c) {
            case 'u': headless_ext(72); break;
            case 'd': headless_ext(80); break;
            case 'l': headless_ext(75); break;
            case 'r': headless_ext(77); break;
            case '<': headless_ext(73); break;
            case '>': headless_ext(81); break;
            case 'e': headless_key(13); break;
            case 'x': headless_key(27); break;
            default: headless_key(static_cast<unsigned char>(c)); break;
        }
    }
}
