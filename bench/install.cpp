// Install and uninstall of a payload of realistic size on the headless
// platform: 23 group entries of about 30 MB in all, about 20 MB of game files
// to save, against the careful peer (lib/peer.h) doing the same work with
// the same guarantee, and cp, in the same run. Rounds are interleaved and
// every timed step starts after an untimed sync.   bench_install [ROUNDS]
#include "lib/measure.h"
#include "lib/peer.h"

#include "install/group.h"
#include "install/install.h"
#include "platform/testing.h"
#include "state/state.h"
#include "video/video.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

void put(const std::string& path, size_t size, unsigned seed) {
    std::string data(size, '\0');
    for (size_t i = 0; i < size; ++i) data[i] = char((i * 131 + seed * 7) >> 3);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(data.data(), 1, size, f) != size || std::fclose(f) != 0) {
        std::fprintf(stderr, "bench_install: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

using bench::median;
using bench::seconds;


void run(const char* cmd) {
    if (std::system(cmd) != 0) {
        std::fprintf(stderr, "bench_install: %s failed\n", cmd);
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    char tmpl[] = "/tmp/vexm-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    std::string root = tmpl;
    if (chdir(root.c_str()) != 0) return 1;

    // Game files under upper-case names: 15 tile files, 7 maps, 3 scripts;
    // the same in the peers' folders.
    const char* folders[] = {"DUKE3D", "PEERC", "PEERL"};
    size_t game_bytes = 0;
    std::vector<std::string> saved;
    auto game = [&](const std::string& name, size_t size, unsigned seed) {
        for (const char* f : folders) put(std::string(f) + "/" + name, size, seed);
        game_bytes += size;
        if (name != "DUKE3D.EXE") saved.push_back(name);
    };
    for (const char* f : folders) fs::create_directory(f);
    for (int k = 0; k < 15; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "TILES%03d.ART", k);
        game(name, 1200000, unsigned(k));
    }
    for (int k = 1; k <= 7; ++k) game("E1L" + std::to_string(k) + ".MAP", 250000, unsigned(20 + k));
    for (const char* n : {"DEFS.CON", "GAME.CON", "USER.CON"}) game(n, 40000, 30);
    game("DUKE3D.EXE", 1300000, 31);

    // The episode: 23 entries, also kept as separate files for cp and, under
    // the names they take in the game folder, for the peers.
    fs::create_directory("payload");
    std::vector<std::pair<std::string, size_t>> entries;
    for (int k = 1; k <= 7; ++k) entries.push_back({"e1l" + std::to_string(k) + ".map", 300000});
    for (int k = 1; k <= 7; ++k) entries.push_back({"vexm" + std::to_string(k) + ".mid", 60000});
    for (int k = 0; k < 3; ++k) entries.push_back({"tiles00" + std::to_string(k) + ".art", 8900000});
    for (const char* n : scriptsets[0]) entries.push_back({n, 40000});
    for (const char* n : scriptsets[1]) entries.push_back({n, 40000});
    FILE* g = std::fopen("vexm.kgf", "wb");
    size_t payload = 0;
    unsigned seed = 100;
    std::vector<std::pair<std::string, std::string>> peer_payload;
    for (const auto& [name, size] : entries) {
        put("payload/" + name, size, seed++);
        uint8_t head[GRP_HEADER];
        grp_header(name.c_str(), int32_t(size), head);
        std::fwrite(head, 1, sizeof head, g);
        FILE* p = std::fopen(("payload/" + name).c_str(), "rb");
        std::vector<char> buf(size);
        if (std::fread(buf.data(), 1, size, p) != size) return 1;
        std::fclose(p);
        std::fwrite(buf.data(), 1, size, g);
        payload += size;
        std::string as = name;
        for (int k = 0; k < 3; ++k)
            if (name == scriptsets[1][k]) as = gamescripts[k];
        for (char& c : as) c = char(std::toupper(static_cast<unsigned char>(c)));
        peer_payload.push_back({as, std::string(buf.begin(), buf.end())});
    }
    std::fclose(g);
    std::printf("payload %.1f MB in 23 entries, %.1f MB of game files to save\n", double(payload) / 1e6,
                double(game_bytes) / 1e6);

    headless_reset();
    static uint8_t vir[64000], spr[64000];
    vexmoor::vars_reset();
    virmem = vir;
    sprites = spr;
    std::strcpy(dukedir, "DUKE3D");
    FILE* k = std::fopen("vexm.kif", "wb");
    std::fputc(0, k);
    std::fputs("DUKE3D", k);
    std::fclose(k);
    headless_on_idle([] { headless_key(' '); });

    // Each timed step starts with the disk quiet.
    auto timed = [](const std::function<void()>& fn) {
        sync();
        return seconds(fn);
    };
    std::vector<double> inst, uninst, pc, pl, pback, pbackc, cp, cpsync;
    for (int r = 0; r < rounds; ++r) {
        inst.push_back(timed([] {
            inst_stat = 0;
            install(1);
        }));
        pc.push_back(timed([&] { peer::install("PEERC", peer_payload, saved, false, "PEERC.flag"); }));
        pl.push_back(timed([&] { peer::install("PEERL", peer_payload, saved, true, "PEERL.flag"); }));
        uninst.push_back(timed([] {
            inst_stat = 1;
            uninstall();
        }));
        pbackc.push_back(timed([&] { peer::uninstall("PEERC", peer_payload, saved, "PEERC.flag"); }));
        pback.push_back(timed([&] { peer::uninstall("PEERL", peer_payload, saved, "PEERL.flag"); }));
        // cp of the same bytes: the game files into a backup folder, the
        // payload's files into a copy of the game folder.
        cp.push_back(timed([] {
            run("mkdir -p cpbu cpgame && cp DUKE3D/*.ART DUKE3D/*.MAP DUKE3D/*.CON cpbu/ && cp payload/* cpgame/");
        }));
        run("rm -rf cpbu cpgame");
        // The same with every file flushed to the disk.
        cpsync.push_back(timed([] {
            run("mkdir -p cpbu cpgame && cp DUKE3D/*.ART DUKE3D/*.MAP DUKE3D/*.CON cpbu/ && cp payload/* cpgame/ && "
                "sync -d cpbu/* cpgame/* && sync cpbu cpgame");
        }));
        run("rm -rf cpbu cpgame");
    }
    double i = median(inst), u = median(uninst), c = median(cp), cs = median(cpsync);
    double bc = median(pc), bl = median(pl), back = median(pback), backc = median(pbackc);
    auto verdict = [](double ratio, double goal) { return ratio <= goal ? "ok" : "OVER"; };
    std::printf("install   %7.1f ms  (median of %d, rounds interleaved, each after a sync)\n", i * 1e3, rounds);
    std::printf("  careful peer, saved files copied:      %7.1f ms, ratio %.2f (goal 1.3x) %s\n", bc * 1e3, i / bc,
                verdict(i / bc, 1.3));
    std::printf("  careful peer, saved files hard-linked: %7.1f ms, ratio %.2f\n", bl * 1e3, i / bl);
    std::printf("uninstall %7.1f ms\n", u * 1e3);
    std::printf("  peer renaming the saved files back:    %7.1f ms, ratio %.2f (goal 1.3x) %s\n", back * 1e3,
                u / back, verdict(u / back, 1.3));
    std::printf("  (the copying peer's uninstall:         %7.1f ms)\n", backc * 1e3);
    std::printf("cp        %7.1f ms\n", c * 1e3);
    std::printf("cp + sync %7.1f ms  (each file and both folders flushed)\n", cs * 1e3);
    fs::current_path("/");
    fs::remove_all(root);
    return 0;
}
