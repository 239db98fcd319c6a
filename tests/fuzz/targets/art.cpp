// The art loader and blit, for each picture number, on any loader.kaf.
//
// Checked against a reading of the record of its own: a record that can be
// read whole and keeps the limits is loaded exactly (palette, size, rows),
// its palette reaches the DAC from entry 6 up in 6-bit values, and the blit
// puts its rows at their place in the off-screen buffer and touches nothing
// else there, nor anything around it; any other record ends the program with
// its own message and nothing else.
#include "fuzz.h"

#include "platform/platform.h"
#include "platform/testing.h"
#include "video/video.h"

#include <cstring>
#include <vector>

namespace {

// What the program should make of record `num` of `data`.
struct record {
    bool sound = false;
    const uint8_t* pal = nullptr;
    int width = 0, height = 0;
    const uint8_t* rows = nullptr;
};

record read_record(const uint8_t* data, size_t size, int num) {
    record r;
    int n = num == 1 || num == 2 ? num : 0;
    size_t at = size_t(n) * 64772;
    if (size < at + 772) return r;
    r.pal = data + at;
    r.width = int16_t(data[at + 768] | data[at + 769] << 8);
    r.height = int16_t(data[at + 770] | data[at + 771] << 8);
    long pixels = long(r.width) * r.height;
    bool fits = r.width >= 0 && r.height >= 0 && r.width <= 320 && r.height <= 200 && pixels <= 64000 &&
                (n != 2 || r.width <= 310);
    if (!fits || size - (at + 772) < size_t(pixels)) return r;
    r.rows = data + at + 772;
    r.sound = true;
    return r;
}

// The off-screen buffer with guard bytes on either side.
const int GUARD = 4096;
uint8_t guarded[GUARD + 64000 + GUARD];
const uint8_t MARK = 0xA5;
uint8_t marks[GUARD];   // GUARD bytes of MARK, to compare with

}  // namespace

int fuzz_art(const uint8_t* data, size_t size) {
    fuzz_begin();
    fuzz_write("loader.kaf", data, size);
    virmem = guarded + GUARD;
    std::memset(marks, MARK, sizeof marks);
    for (int num : {0, 1, 2, 7}) {
        const record want = read_record(data, size, num);
        const int x = num == 2 ? 10 : 0;
        std::memset(guarded, MARK, sizeof guarded);
        for (int i = 0; i < 6; ++i) vga_setdac(i, i, 2 * i, 3 * i);
        run_result r = run([num, x] {
            loadart(num);
            blit(x, 0);
        });
        FUZZ_CHECK(std::memcmp(guarded, marks, GUARD) == 0 && std::memcmp(guarded + GUARD + 64000, marks, GUARD) == 0);
        if (!want.sound) {
            FUZZ_CHECK(r.ended() && r.end.code == 1 && !r.end.execd && !r.end.killed);
            FUZZ_CHECK(r.out == "\nCannot open file\n" && r.err.empty());
            continue;
        }
        FUZZ_CHECK(r.returned() && r.out.empty() && r.err.empty());
        FUZZ_CHECK(shape[0].width == want.width && shape[0].height == want.height);
        FUZZ_CHECK(std::memcmp(Pal, want.pal, 768) == 0);
        const size_t pixels = size_t(want.width) * size_t(want.height);
        FUZZ_CHECK(pixels == 0 || std::memcmp(sprites, want.rows, pixels) == 0);
        const uint8_t* dac = headless_dac();
        for (int i = 0; i < 768; ++i) {
            const int kept = i / 3 * (i % 3 + 1);   // what entries 0..5 were set to
            FUZZ_CHECK(dac[i] <= 63 && dac[i] == (i < 18 ? kept : want.pal[i] & 63));
        }
        // Each row: untouched, the picture's row from x on, untouched.
        for (int py = 0; py < 200; ++py) {
            const uint8_t* row = virmem + py * 320;
            const int w = py < want.height ? want.width : 0;
            const int before = w ? x : 320;
            FUZZ_CHECK(std::memcmp(row, marks, size_t(before)) == 0);
            if (w == 0) continue;
            FUZZ_CHECK(std::memcmp(row + x, want.rows + py * w, size_t(w)) == 0);
            FUZZ_CHECK(std::memcmp(row + x + w, marks, size_t(320 - x - w)) == 0);
        }
    }
    // Neither loading nor the blit draws on the screen.
    static const uint8_t black[64000] = {};
    FUZZ_CHECK(std::memcmp(vidmem, black, 64000) == 0);
    return 0;
}
