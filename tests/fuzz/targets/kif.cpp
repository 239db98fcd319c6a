// The install-state reader on any vexm.kif, then every path the screens
// build from the Duke directory it yields, and the main menu that shows it.
//
// Checked against a reading of the file of its own: the flag is the first
// byte (0 for an empty file); the path runs from the second byte to a line
// feed, a zero byte, a byte 26 or the end, carriage returns left out, and
// counts when it holds 1 byte to as many as the Duke directory holds, any
// bytes at all; otherwise the Duke directory is "NOT SPECIFIED". The reader
// leaves the file as it was, every path built from the Duke directory is the
// directory, "\" and the name, and the menu shows the Duke directory in its
// shortened form, inside the directory window.
#include "fuzz.h"

#include "state/paths.h"
#include "shell/shell.h"
#include "state/state.h"
#include "video/video.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct state_file {
    int flag;
    std::string dir;
};

state_file read_state(const uint8_t* data, size_t size) {
    state_file s{size > 0 ? data[0] : 0, ""};
    for (size_t i = 1; i < size; ++i) {
        uint8_t c = data[i];
        if (c == 13) continue;
        if (c == 10 || c == 0 || c == 26) break;
        if (s.dir.size() == DUKEDIR_SIZE - 1) {
            s.dir.clear();
            break;
        }
        s.dir += char(c);
    }
    if (s.dir.empty()) s.dir = "NOT SPECIFIED";
    return s;
}

std::string file_bytes(const char* name) {
    std::string s;
    if (FILE* f = std::fopen(name, "rb")) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
        std::fclose(f);
    }
    return s;
}

}  // namespace

int fuzz_kif(const uint8_t* data, size_t size) {
    fuzz_begin();
    fuzz_write("vexm.kif", data, size);
    fuzz_write_art();
    const state_file want = read_state(data, size);

    run_result r = run(getdukedir);
    FUZZ_CHECK(r.returned() && r.out.empty());
    FUZZ_CHECK(std::memchr(dukedir, 0, sizeof dukedir) != nullptr);
    FUZZ_CHECK(dukedir == want.dir);
    FUZZ_CHECK(inst_stat == want.flag);
    FUZZ_CHECK(file_bytes("vexm.kif") == std::string(reinterpret_cast<const char*>(data), size));

    for (const char* name : {"*.map", "duke3d.exe", "vexm_bu", "vexm_bu\\tiles015.art", "E1L1.MAP"}) {
        static char path[PATHLEN];
        FUZZ_CHECK(dukepath(path, name) == 0);
        FUZZ_CHECK(path == want.dir + "\\" + name);
    }

    r = run([] { main_menu(); });
    FUZZ_CHECK(r.waiting());
    // The menu's "DUKE DIR=" line: every pixel the Duke directory inks, as
    // typetext draws it, in the text's colour.
    static uint8_t want_line[64000];
    std::memset(want_line + 111 * 320, 0, 5 * 320);
    char shown[29];
    dukedir_shown(shown, 28, want.dir.c_str());
    typetext(125, 112, shown, 2, want_line);
    for (int i = 111 * 320; i < 116 * 320; ++i)
        if (want_line[i]) FUZZ_CHECK(vidmem[i] == 2);
    // Nothing of it on the window's inner outline or beyond.
    for (int y = 111; y < 116; ++y)
        for (int x = 238; x < 320; ++x) FUZZ_CHECK(vidmem[y * 320 + x] != 2);
    return 0;
}
