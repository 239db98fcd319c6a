// The backup list is a file the program reads and trusts: any vexm.lst, put
// into an installed game folder, then the uninstall and, when that leaves
// the flag down, an install and an uninstall again.
//
// Whatever the list says, no byte of the game's own files is ever lost (each
// game file's contents stay in the game folder or its backup folder), and
// nothing outside the game folder changes; a run the list makes the program
// refuse leaves the game folder exactly as it was.
#include "fuzz.h"

#include "install/install.h"
#include "state/state.h"
#include "support/groupfile.h"
#include "video/video.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

using folder = std::map<std::string, std::string>;

folder snapshot(const std::string& root) {
    folder m;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::string rel = fs::relative(e.path(), root).string();
        if (e.is_directory() && !e.is_symlink()) {
            m[rel] = "<dir>";
        } else {
            std::ifstream f(e.path(), std::ios::binary);
            m[rel] = std::string(std::istreambuf_iterator<char>(f), {});
        }
    }
    return m;
}

const folder game = {
    {"DEFS.CON", "game defs"},      {"GAME.CON", "game script"}, {"E1L1.MAP", "game map one"},
    {"e1l2.map", "game map two"},   {"TILES000.ART", "tiles"},   {"DUKE3D.EXE", "the game"},
};

// Every game file's contents are still somewhere under the game folder.
bool nothing_lost(const folder& now) {
    std::set<std::string> held;
    for (const auto& [name, data] : now) held.insert(data);
    for (const auto& [name, data] : game)
        if (!held.count(data)) return false;
    return true;
}

void run_as_flag() {
    run([] {
        if (inst_stat == 0) install(0);
        else uninstall();
    });
}

}  // namespace

int fuzz_bulist(const uint8_t* data, size_t size) {
    fuzz_begin();
    fs::create_directory("DUKE3D");
    fs::create_directory("outside");
    fuzz_write("outside/DEFS.CON", reinterpret_cast<const uint8_t*>("keep"), 4);
    for (const auto& [name, bytes] : game) fuzz_write(("DUKE3D/" + name).c_str(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    std::string grp = grp::episode_file();
    fuzz_write("vexm.kgf", reinterpret_cast<const uint8_t*>(grp.data()), grp.size());
    fuzz_write("vexm.kif", reinterpret_cast<const uint8_t*>("\0DUKE3D"), 7);
    std::strcpy(dukedir, "DUKE3D");
    headless_on_idle([] { headless_key(' '); });
    inst_stat = 0;
    FUZZ_CHECK(run([] { install(0); }).returned());

    fuzz_write("DUKE3D/vexm_bu/vexm.lst", data, size);
    const folder before = snapshot("DUKE3D");
    inst_stat = 1;
    run_result r = run([] { uninstall(); });
    if (!r.returned()) FUZZ_CHECK(snapshot("DUKE3D") == before);
    FUZZ_CHECK(nothing_lost(snapshot("DUKE3D")));
    // Whatever state that left, the program started again as the flag says
    // goes on without losing anything.
    for (int k = 0; k < 2; ++k) {
        run_as_flag();
        FUZZ_CHECK(nothing_lost(snapshot("DUKE3D")));
    }
    FUZZ_CHECK(snapshot("outside") == (folder{{"DEFS.CON", "keep"}}));
    return 0;
}
