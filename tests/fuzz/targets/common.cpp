// What the fuzz targets share: the work folder, the files they write, and
// what a broken invariant does.
#include "fuzz.h"

#include "platform/testing.h"
#include "shell/shell.h"
#include "state/state.h"
#include "support/artfile.h"
#include "video/video.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

const fuzz_target fuzz_targets[] = {
    {"art", fuzz_art},
    {"kif", fuzz_kif},
    {"mapinfo", fuzz_mapinfo},
    {"listing", fuzz_listing},
    {"group", fuzz_group},
    {"bulist", fuzz_bulist},
    {"vdf", fuzz_vdf},
};
const int fuzz_target_count = int(sizeof fuzz_targets / sizeof fuzz_targets[0]);

void fuzz_begin() {
    static std::string base;
    if (base.empty()) {
        // Memory-backed when the host has it: every run writes its input.
        char shm[] = "/dev/shm/vexm-fuzz-XXXXXX";
        std::string tmp = (fs::temp_directory_path() / "vexm-fuzz-XXXXXX").string();
        char* tmpl = mkdtemp(shm);
        if (!tmpl) tmpl = mkdtemp(tmp.data());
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
    // Three plain pictures of the full size (picture n in colour 6 + n), so
    // that each screen's picture covers whatever was drawn before it. Made
    // once beside the work folder and linked in, since every run needs it.
    static bool made;
    if (!made) {
        std::string art = art_file({art_record(320, 200, 6, 0), art_record(320, 200, 7, 1), art_record(300, 200, 8, 2)});
        fuzz_write("../loader.kaf", reinterpret_cast<const uint8_t*>(art.data()), art.size());
        made = true;
    }
    std::error_code ec;
    fs::create_hard_link("../loader.kaf", "loader.kaf", ec);
    if (ec) std::abort();
}

namespace {
fuzz_failure_handler on_failure;
}

void fuzz_on_failure(fuzz_failure_handler handler) { on_failure = handler; }

void fuzz_failed(const char* what, const char* file, int line) {
    std::string message = std::string(file) + ":" + std::to_string(line) + ": the invariant " + what + " does not hold";
    if (on_failure) on_failure(message);
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
}
