// The map information reader and screen on any map file.
//
// Checked against a reading of the bytes of its own: the header's fields
// (0 where the file does not hold them whole), the wall and sprite counts
// where the sector and wall counts put them (0 outside the file), and the
// player starts among the sprite records the file holds.
#include "fuzz.h"

#include "maps/mapinfo.h"
#include "maps/maps.h"
#include "state/state.h"

#include <cstring>
#include <sys/stat.h>

namespace {

struct bytes {
    const uint8_t* data;
    long size;
    // The little-endian field of `len` bytes at `at`, or 0 when the file
    // does not hold all of it.
    int32_t field(long at, int len) const {
        if (at < 0 || at + len > size) return 0;
        uint32_t v = 0;
        for (int k = len - 1; k >= 0; --k) v = v << 8 | data[at + k];
        return len == 2 ? int16_t(v) : int32_t(v);
    }
};

mapfacts read_facts(const uint8_t* data, size_t size) {
    const bytes b{data, long(size)};
    mapfacts m{};
    m.size = b.size;
    m.version = b.field(0, 4);
    m.x = b.field(4, 4);
    m.y = b.field(8, 4);
    m.z = b.field(12, 4) >> 4;
    m.ang = int16_t(b.field(16, 2));
    m.sec = int16_t(b.field(18, 2));
    m.sectors = int16_t(b.field(20, 2));
    long walls = 22 + long(m.sectors) * 40;
    m.walls = int16_t(b.field(walls, 2));
    long sprites = walls + 2 + long(m.walls) * 32;
    m.sprites = int16_t(b.field(sprites, 2));
    int starts = 0, coop = 0;
    for (long k = 0; sprites >= 0 && k < m.sprites; ++k) {
        long rec = sprites + 2 + k * 44;
        if (rec + 16 > b.size) break;
        if (b.field(rec + 14, 2) != 1405) continue;
        ++starts;
        if (b.field(rec + 38, 2) == 1) ++coop;
    }
    m.dm = int16_t(starts - coop + 1);
    m.coop = int16_t(coop + 1);
    m.dm_na = m.dm == 1;
    m.coop_na = m.coop == 1;
    return m;
}

}  // namespace

int fuzz_mapinfo(const uint8_t* data, size_t size) {
    fuzz_begin();
    mkdir("DUKE3D", 0777);
    fuzz_write("DUKE3D/FUZZ.MAP", data, size);
    fuzz_write_art();
    std::strcpy(dukedir, "DUKE3D");
    const mapfacts want = read_facts(data, size);

    mapfacts m;
    run_result r = run([&m] { FUZZ_CHECK(mapinfo("DUKE3D/FUZZ.MAP", &m) == 0); });
    FUZZ_CHECK(r.returned());
    FUZZ_CHECK(std::strcmp(m.name, "FUZZ.MAP") == 0);
    FUZZ_CHECK(m.size == want.size && m.version == want.version && m.x == want.x && m.y == want.y &&
               m.z == want.z && m.ang == want.ang && m.sec == want.sec);
    FUZZ_CHECK(m.sectors == want.sectors && m.walls == want.walls && m.sprites == want.sprites);
    FUZZ_CHECK(m.dm == want.dm && m.coop == want.coop && m.dm_na == want.dm_na && m.coop_na == want.coop_na);

    r = run([] { info("FUZZ.MAP"); });
    FUZZ_CHECK(r.waiting());
    return 0;
}
