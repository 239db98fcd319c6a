// Runs the install or the uninstall, as the flag in vexm.kif says, in a
// distribution folder on the headless platform: a real process that a test
// can kill at any moment.   attack_seqrun DIR   |   attack_seqrun --make DIR
#include "install/install.h"
#include "platform/testing.h"
#include "state/state.h"
#include "support/groupfile.h"
#include "video/video.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

void put(const std::string& path, size_t size, unsigned seed) {
    std::string data(size, '\0');
    for (size_t i = 0; i < size; ++i) data[i] = char((i * 131 + seed * 7) >> 3);
    std::ofstream(path, std::ios::binary) << data;
}

// A game folder without loose maps but with its scripts, and an episode of
// about 6 MB.
void make(const std::string& dir) {
    fs::create_directories(dir + "/DUKE3D");
    for (int k = 0; k < 6; ++k) put(dir + "/DUKE3D/TILES00" + std::to_string(k) + ".ART", 400000, unsigned(k));
    for (const char* n : {"DEFS.CON", "GAME.CON", "USER.CON", "DUKE3D.EXE", "DUKE3D.GRP"}) put(dir + "/DUKE3D/" + n, 30000, 9);
    // Entries of their kinds' sizes: maps 200 kB, music 50 kB, tiles 1.2 MB, scripts 30 kB.
    std::vector<grp::entry> episode = grp::episode();
    char fill = 50;
    for (grp::entry& e : episode) {
        const std::string ext = e.name.substr(e.name.size() - 4);
        size_t size = ext == ".map" ? 200000 : ext == ".mid" ? 50000 : ext == ".art" ? 1200000 : 30000;
        e.data = std::string(size, fill++);
    }
    std::ofstream(dir + "/vexm.kgf", std::ios::binary) << grp::file(episode);
    std::ofstream(dir + "/vexm.kif", std::ios::binary) << '\0' << "DUKE3D";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--make") == 0) {
        make(argv[2]);
        return 0;
    }
    if (argc != 2 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: attack_seqrun DIR | --make DIR\n");
        return 2;
    }
    headless_reset();
    static uint8_t vir[64000], spr[64000];
    vexmoor::vars_reset();
    virmem = vir;
    sprites = spr;
    headless_on_idle([] { headless_key(' '); });
    try {
        getdukedir();
        if (inst_stat == 0) install(0);
        else uninstall();
    } catch (const program_end& e) {
        return e.code;
    }
    return 0;
}
