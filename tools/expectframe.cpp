// The frame the program shows at a given point, drawn on the headless
// platform, and an exact comparison of two screenshots.
//
//   expectframe FOLDER OUT.png [KEY...]
//       Runs the program in FOLDER. At each of its key waits it is given the
//       next KEY; at the first key wait after the last one, the screen and
//       the DAC are written to OUT.png as an F12 screenshot would be. Keys:
//       up down left right pgup pgdn home end ins del f1..f11 (extended keys),
//       enter esc bksp tab, a single character for itself, text:ABC for
//       several characters (one per wait).
//   expectframe --compare A.png B.png
//       Exit code 0 when both are indexed pictures of the same size with the
//       same colour indices and the same 256 palette entries; otherwise the
//       differences are listed and the exit code is 1.
#include "platform/png/png.h"
#include "platform/testing.h"
#include "shell/shell.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

namespace {

struct key {
    int ascii, scan;
};

bool parse_key(const std::string& k, std::deque<key>* out) {
    static const struct {
        const char* name;
        key k;
    } names[] = {
        {"up", {0, 72}},     {"down", {0, 80}},    {"left", {0, 75}},  {"right", {0, 77}},
        {"pgup", {0, 73}},   {"pgdn", {0, 81}},    {"home", {0, 71}},  {"end", {0, 79}},
        {"ins", {0, 82}},    {"del", {0, 83}},     {"f11", {0, 133}},  {"enter", {13, 28}},
        {"esc", {27, 1}},    {"bksp", {8, 14}},    {"tab", {9, 15}},
    };
    for (const auto& n : names)
        if (k == n.name) {
            out->push_back(n.k);
            return true;
        }
    if (k.size() >= 2 && k.size() <= 3 && k[0] == 'f') {
        int n = std::atoi(k.c_str() + 1);
        if (n >= 1 && n <= 10) {
            out->push_back({0, 58 + n});
            return true;
        }
    }
    if (k.rfind("text:", 0) == 0) {
        for (size_t i = 5; i < k.size(); ++i) out->push_back({static_cast<unsigned char>(k[i]), 0});
        return true;
    }
    if (k.size() == 1 && k[0] >= 32 && k[0] <= 126) {
        out->push_back({k[0], 0});
        return true;
    }
    return false;
}

void shot_of_screen(const char* path, bool* ok) {
    uint8_t pal[768];
    const uint8_t* dac = headless_dac();
    for (int i = 0; i < 768; ++i) pal[i] = dac_to_8bit(dac[i]);
    std::string error;
    *ok = png_write_indexed(path, 320, 200, vga_screen(), pal, &error);
    if (!*ok) std::fprintf(stderr, "expectframe: %s\n", error.c_str());
}

int expect(const char* folder, const char* out, int nkeys, char** keys) {
    std::deque<key> script;
    for (int i = 0; i < nkeys; ++i)
        if (!parse_key(keys[i], &script)) {
            std::fprintf(stderr, "expectframe: unknown key \"%s\"\n", keys[i]);
            return 2;
        }
    // The picture's path as given, not as seen from FOLDER.
    std::string target = out;
    char cwd[4096];
    if (target[0] != '/' && f_getcwd(cwd, sizeof cwd) == 0) target = std::string(cwd) + "/" + target;
    out = target.c_str();
    if (f_chdir(folder) != 0) {
        std::fprintf(stderr, "expectframe: cannot enter %s\n", folder);
        return 2;
    }
    headless_reset();
    bool written = false, ok = false;
    headless_on_idle([&] {
        if (script.empty()) {
            if (!written) shot_of_screen(out, &ok);
            written = true;
            return;  // no key: the run stops here
        }
        headless_key(script.front().ascii, script.front().scan);
        script.pop_front();
    });
    try {
        char name[] = "vexm";
        char* argv[] = {name, nullptr};
        vexm_main(1, argv);
    } catch (const keys_exhausted&) {
    } catch (const program_end& e) {
        std::fprintf(stderr, "expectframe: the program ended (exit code %d) before the last key wait\n", e.code);
        return 1;
    }
    return written && ok ? 0 : 1;
}

int compare(const char* a, const char* b) {
    png_picture pa, pb;
    std::string error;
    if (!png_read(a, &pa, &error) || !png_read(b, &pb, &error)) {
        std::fprintf(stderr, "expectframe: %s\n", error.c_str());
        return 2;
    }
    int faults = 0;
    auto fault = [&](const char* what) {
        std::printf("%s\n", what);
        ++faults;
    };
    if (!pa.indexed || !pb.indexed) fault("not both indexed pictures");
    if (pa.width != pb.width || pa.height != pb.height) {
        std::printf("sizes differ: %dx%d and %dx%d\n", pa.width, pa.height, pb.width, pb.height);
        return 1;
    }
    if (pa.indexed && pb.indexed) {
        if (pa.colours != 256 || pb.colours != 256) {
            std::printf("palettes of %d and %d entries, not 256\n", pa.colours, pb.colours);
            ++faults;
        }
        long pixels = 0;
        for (size_t i = 0; i < pa.pixels.size(); ++i)
            if (pa.pixels[i] != pb.pixels[i]) {
                if (pixels++ == 0)
                    std::printf("first differing pixel (%d, %d): index %d and %d\n", int(i) % pa.width,
                                int(i) / pa.width, pa.pixels[i], pb.pixels[i]);
            }
        if (pixels) {
            std::printf("%ld pixels differ\n", pixels);
            ++faults;
        }
        int entries = 0;
        for (int i = 0; i < 256; ++i)
            if (std::memcmp(pa.palette + i * 3, pb.palette + i * 3, 3) != 0) {
                if (entries++ == 0)
                    std::printf("first differing palette entry %d: (%d, %d, %d) and (%d, %d, %d)\n", i,
                                pa.palette[i * 3], pa.palette[i * 3 + 1], pa.palette[i * 3 + 2], pb.palette[i * 3],
                                pb.palette[i * 3 + 1], pb.palette[i * 3 + 2]);
            }
        if (entries) {
            std::printf("%d palette entries differ\n", entries);
            ++faults;
        }
    }
    if (faults == 0) std::printf("same\n");
    return faults ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    prog_args(&argc, &argv);
    if (argc == 4 && std::strcmp(argv[1], "--compare") == 0) return compare(argv[2], argv[3]);
    if (argc >= 3 && argv[1][0] != '-') return expect(argv[1], argv[2], argc - 3, argv + 3);
    std::fprintf(stderr,
                 "usage: expectframe FOLDER OUT.png [KEY...]\n"
                 "       expectframe --compare A.png B.png\n");
    return 2;
}
