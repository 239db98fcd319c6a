#include "fuzz.h"

#include "platform/testing.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "state/state.h"
#include "video/video.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

const fuzz_target fuzz_targets[] = {
    {"art", fuzz_art},
    {"kif", fuzz_kif},
    {"mapinfo", fuzz_mapinfo},
    {"listing", fuzz_listing},
    {"group", fuzz_group},
};
const int fuzz_target_count = int(sizeof fuzz_targets / sizeof fuzz_targets[0]);

void fuzz_begin() {
    static std::string base;
    if (base.empty()) {
        // Memory-backed when the host has it: every run writes its input.
        char shm[] = "/dev/shm/vexm-fuzz-XXXXXX", tmp[] = "/tmp/vexm-fuzz-XXXXXX";
        char* tmpl = mkdtemp(shm);
        if (!tmpl) tmpl = mkdtemp(tmp);
        if (!tmpl) std::abort();
        base = tmpl;
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(base, ec);
        });
    }
    headless_reset();
    if (chdir("/") != 0) std::abort();
    std::error_code ec;
    fs::remove_all(base + "/work", ec);
    fs::create_directories(base + "/work");
    if (chdir((base + "/work").c_str()) != 0) std::abort();
    static uint8_t vir[64000], spr[64000];
    vexmoor::vars_reset();
    virmem = vir;
    sprites = spr;
}

void fuzz_write(const char* name, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(name, "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

void fuzz_write_art() {
    // Three records of a 4 x 2 picture: enough for every screen to draw.
    // Made once beside the work folder and linked in, since every run needs it.
    static bool made;
    if (!made) {
        std::string art;
        for (int r = 0; r < 3; ++r) {
            art += std::string(768, '\x10');
            art += std::string("\x04\x00\x02\x00", 4);
            art += std::string(8, char(6 + r));
            if (r < 2) art += std::string(64772 - 780, '\0');
        }
        fuzz_write("../loader.kaf", reinterpret_cast<const uint8_t*>(art.data()), art.size());
        made = true;
    }
    if (link("../loader.kaf", "loader.kaf") != 0) std::abort();
}

void fuzz_run(const std::function<void()>& fn) {
    // Messages the program prints on its way out are not of interest here.
    std::fflush(stdout);
    int saved = dup(1);
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 1);
    try {
        fn();
    } catch (const program_end&) {
    } catch (const keys_exhausted&) {
    }
    std::fflush(stdout);
    if (saved >= 0) dup2(saved, 1);
    if (saved >= 0) close(saved);
    if (null >= 0) close(null);
}
