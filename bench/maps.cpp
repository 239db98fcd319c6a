// The user maps' file work against plain reference reads of the same files:
//   entering the browser (listing a folder of 500 maps among 5,000 other
//   files) against one opendir/readdir scan of that folder (goal: within 2x);
//   reading the facts of a map with 16,384 sprites against reading that file
//   once from start to end (goal: within 3x).
//   bench_maps [RUNS]    (41 by default)
#include "maps/mapinfo.h"
#include "maps/maps.h"
#include "platform/platform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Median time of `runs` calls, in microseconds.
double median_us(int runs, const std::function<void()>& fn) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        auto a = std::chrono::steady_clock::now();
        fn();
        auto b = std::chrono::steady_clock::now();
        t.push_back(std::chrono::duration<double, std::micro>(b - a).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

void touch(const fs::path& p, const std::string& bytes = "") {
    FILE* f = std::fopen(p.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
    std::fclose(f);
}

std::string le16s(int v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; }

// A map of one room with `sprites` sprites, every eighth a player start.
std::string bigmap(int sprites) {
    std::string b = le16s(7) + le16s(0);
    b += std::string(16, '\0');
    b += le16s(1) + std::string(40, '\0');
    b += le16s(4) + std::string(4 * 32, '\0');
    b += le16s(sprites);
    for (int s = 0; s < sprites; ++s) {
        std::string r(44, '\0');
        if (s % 8 == 0) r.replace(14, 2, le16s(1405)), r.replace(38, 2, le16s(s % 16 ? 0 : 1));
        b += r;
    }
    return b;
}

void report(const char* what, double ours, double ref, double goal) {
    std::printf("%-44s %10.1f us   reference %10.1f us   ratio %5.2f (goal %.0fx) %s\n", what, ours, ref, ours / ref, goal,
                ours / ref <= goal ? "ok" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 41;  // odd: a true median
    char tmpl[] = "/tmp/vexm-bench-maps-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    fs::path dir = tmpl;

    for (int i = 0; i < 500; ++i) touch(dir / ("MAP" + std::to_string(1000 + i) + ".MAP"));
    for (int i = 0; i < 5000; ++i) touch(dir / ("FILE" + std::to_string(10000 + i) + ".DAT"));
    std::string mask = (dir / "*.map").string();
    long seen = 0;
    auto scan = [&] {
        DIR* d = opendir(dir.c_str());
        while (dirent* e = readdir(d)) seen += e->d_name[0];
        closedir(d);
    };
    auto list = [&] { getcurrfilelist(mask.c_str()); };
    list(), scan();
    if (vexmoor::index != 500) return 1;
    double l = median_us(runs, list), s = median_us(runs, scan);
    report("browser: list 500 maps among 5,000 files", l, s, 2);

    fs::path map = dir / "BIG.MAP";
    touch(map, bigmap(16384));
    mapfacts m;
    auto facts = [&] { mapinfo(map.c_str(), &m); };
    static char buf[65536];
    auto whole = [&] {
        FILE* f = std::fopen(map.c_str(), "rb");
        while (std::fread(buf, 1, sizeof buf, f) > 0) seen += buf[0];
        std::fclose(f);
    };
    facts(), whole();
    if (m.sprites != 16384 || m.dm != 2048 - 1024 + 1 || m.coop != 1024 + 1) return 1;
    double f = median_us(runs * 2 + 1, facts), w = median_us(runs * 2 + 1, whole);
    report("information: facts of a map of 16,384 sprites", f, w, 3);

    fs::remove_all(dir);
    return seen == -1;
}
