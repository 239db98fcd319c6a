// The main menu as the program shows it when started in FOLDER with the
// Duke directory DUKEDIR, drawn on the headless backend and written as an
// indexed PNG; with SHOT, a screenshot is compared with it pixel by pixel.
//   menuframe FOLDER DUKEDIR OUT.png [SHOT.png]
// Exit code 0 when the frame was written (and the shot shows the same).
#include "platform/png/png.h"
#include "platform/testing.h"
#include "shell/shell.h"
#include "state/state.h"
#include "video/video.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

void rgb_at(const png_picture& p, int i, uint8_t out[3]) {
    if (p.indexed) {
        std::memcpy(out, p.palette + p.pixels[size_t(i)] * 3, 3);
    } else {
        std::memcpy(out, &p.pixels[size_t(i) * 4], 3);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: menuframe FOLDER DUKEDIR OUT.png [SHOT.png]\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::current_path(argv[1], ec);
    if (ec || std::strlen(argv[2]) >= sizeof dukedir) {
        std::fprintf(stderr, "menuframe: cannot use folder %s or Duke directory %s\n", argv[1], argv[2]);
        return 2;
    }
    for (int n = 0; n < 200; ++n) y_table[n] = uint16_t(n * 320);
    mode13h(1);
    virmem = static_cast<uint8_t*>(mem_alloc(64000));
    sprites = static_cast<uint8_t*>(mem_alloc(64000));
    std::strcpy(dukedir, argv[2]);
    try {
        main_menu();
    } catch (const keys_exhausted&) {
        // The menu waits for its first key: that is the frame.
    } catch (const program_end&) {
        std::fprintf(stderr, "menuframe: the menu could not be drawn (loader.kaf in %s?)\n", argv[1]);
        return 1;
    }

    png_picture want;
    want.width = 320;
    want.height = 200;
    want.indexed = true;
    want.colours = 256;
    for (int i = 0; i < 768; ++i) want.palette[i] = dac_to_8bit(headless_dac()[i]);
    want.pixels.assign(vidmem, vidmem + 64000);
    std::string err;
    if (!png_write_indexed(argv[3], 320, 200, vidmem, want.palette, &err)) {
        std::fprintf(stderr, "menuframe: %s: %s\n", argv[3], err.c_str());
        return 1;
    }
    if (argc == 4) return 0;

    png_picture shot;
    if (!png_read(argv[4], &shot, &err)) {
        std::fprintf(stderr, "menuframe: %s: %s\n", argv[4], err.c_str());
        return 1;
    }
    if (shot.width != 320 || shot.height != 200) {
        std::fprintf(stderr, "menuframe: %s is %d x %d, not 320 x 200\n", argv[4], shot.width, shot.height);
        return 1;
    }
    for (int i = 0; i < 64000; ++i) {
        uint8_t a[3], b[3];
        rgb_at(want, i, a);
        rgb_at(shot, i, b);
        if (std::memcmp(a, b, 3) != 0) {
            std::fprintf(stderr, "menuframe: pixel %d,%d is %d,%d,%d in the shot, %d,%d,%d expected\n", i % 320,
                         i / 320, b[0], b[1], b[2], a[0], a[1], a[2]);
            return 1;
        }
    }
    return 0;
}
