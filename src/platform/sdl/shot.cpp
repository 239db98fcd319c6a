// F12: the exact screen as an 8-bit indexed PNG whose palette is the DAC,
// saved in the folder the program was started from as vexm0000.png,
// vexm0001.png, ... (the next free number).
#include "platform/backend.h"
#include "platform/host.h"
#include "platform/png/png.h"
#include "platform/sdl/sdl.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
std::string folder = ".";
}  // namespace

void shot_setdir(const char* dir) { folder = dir; }

void shot_take() {
    uint8_t pal[768];
    const uint8_t* dac = display_dac();
    for (int i = 0; i < 768; ++i) pal[i] = dac_to_8bit(dac[i]);

    // The picture is written under a temporary name and then given the next
    // free name, so that it appears complete and never replaces another.
    std::string tmp = folder + "/.vexm-shot-" + std::to_string(host_pid()) + ".tmp";
    std::string error;
    if (!png_write_indexed(tmp.c_str(), 320, 200, display_screen(), pal, &error)) {
        host_remove(tmp.c_str());
        std::fprintf(stderr, "vexm: cannot save a screenshot: %s\n", error.c_str());
        return;
    }
    for (int n = 0; n <= 9999; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "vexm%04d.png", n);
        std::string path = folder + "/" + name;
        if (host_exists(path.c_str())) continue;
        if (host_rename_new(tmp.c_str(), path.c_str()) == 0) return;
        if (errno == EEXIST) continue;
        std::fprintf(stderr, "vexm: cannot save %s: %s\n", path.c_str(), std::strerror(errno));
        host_remove(tmp.c_str());
        return;
    }
    host_remove(tmp.c_str());
    std::fprintf(stderr, "vexm: no free screenshot name left in %s\n", folder.c_str());
}
