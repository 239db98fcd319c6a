// Reading a map file's header and counting its player starts.
#include "maps/mapinfo.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstring>

namespace {

// The 16-bit field at `pos`, or 0 when the file does not hold both bytes.
int16_t field16(int h, long pos) {
    uint8_t b[2];
    if (pos < 0 || f_seek(h, pos, F_SEEK_SET) != pos || f_read(h, b, 2) != 2) return 0;
    return le16(b);
}

// Whole records per read of the sprite list.
const long CHUNK = 1489;
uint8_t chunk[CHUNK * SPRITESIZE];

// Player starts, and co-operative ones among them, in `count` records from
// `pos` on.
void scan(int h, long pos, int16_t count, int16_t* starts, int16_t* coop) {
    long left = count;
    while (left > 0) {
        long n = left < CHUNK ? left : CHUNK;
        int got = f_seek(h, pos, F_SEEK_SET) == pos ? f_read(h, chunk, unsigned(n * SPRITESIZE)) : -1;
        if (got < 0) got = 0;
        for (long r = 0; r < n; ++r) {
            long at = r * SPRITESIZE;
            if (at + 16 > got) return;  // the file ends before this record's picture
            if (le16(chunk + at + 14) != PLAYERSTART) continue;
            ++*starts;
            if (at + 40 <= got && le16(chunk + at + 38) == 1) ++*coop;
        }
        if (got < n * SPRITESIZE) return;
        pos += n * SPRITESIZE;
        left -= n;
    }
}

}  // namespace

void counttext(int16_t count, bool na, char* out, int size) {
    if (na) std::snprintf(out, size_t(size), "N/A");
    else std::snprintf(out, size_t(size), "%d", count);
}

int mapinfo(const char* path, mapfacts* m) {
    std::memset(m, 0, sizeof *m);
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\') base = p + 1;
    std::snprintf(m->name, sizeof m->name, "%s", base);

    int16_t starts = 0, coop = 0;
    int h = f_open(path, F_READ);
    m->size = h < 0 ? -1 : f_length(h);
    if (h >= 0) {
        uint8_t head[22];
        int got = f_read(h, head, sizeof head);
        auto held = [&](int at, int len) { return at + len <= got; };
        m->version = held(0, 4) ? le32(head) : 0;
        m->x = held(4, 4) ? le32(head + 4) : 0;
        m->y = held(8, 4) ? le32(head + 8) : 0;
        m->z = held(12, 4) ? le32(head + 12) >> 4 : 0;
        m->ang = held(16, 2) ? le16(head + 16) : 0;
        m->sec = held(18, 2) ? le16(head + 18) : 0;
        m->sectors = held(20, 2) ? le16(head + 20) : 0;
        // The counts move the position from where it stands, backwards for a
        // negative one; a field before the file's start reads as 0.
        long walls = 22 + long(m->sectors) * SECTORSIZE;
        m->walls = field16(h, walls);
        long sprites_at = walls + 2 + long(m->walls) * WALLSIZE;
        m->sprites = field16(h, sprites_at);
        if (sprites_at >= 0) scan(h, sprites_at + 2, m->sprites, &starts, &coop);
        f_close(h);
    }
    m->dm = int16_t(starts - coop + 1);
    m->coop = int16_t(coop + 1);
    m->dm_na = m->dm == 1;
    m->coop_na = m->coop == 1;
    return h < 0 ? -1 : 0;
}
