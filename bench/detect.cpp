// Finding the game on first start, in a made-up home whose Steam libraries
// hold thousands of other games.
//
//   bench_detect [GAMES] [RUNS]     (5,000 games and 9 runs by default)
//
// Figures (goal for each: well under a second, here under 0.1 s):
//   - the whole search with three Steam libraries of GAMES/3 games each (and
//     a library file that lists them all), the game found at the last place;
//   - the same when nothing is found at all;
//   - the same with a 10 MB library file of garbage.
#include "lib/measure.h"

#include "detect/detect.h"
#include "platform/testing.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void report(const char* what, double first, double median) {
    std::printf("detect: %s: first %.1f ms, median %.1f ms (goal: under 100 ms) %s\n", what, first * 1e3,
                median * 1e3, median < 0.1 && first < 0.1 ? "ok" : "OVER");
}

void measure(const char* what, int runs, const std::string& want) {
    std::string found;
    double first = bench::seconds([&] { found = find_game(); });
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) t.push_back(bench::seconds([&] { found = find_game(); }));
    if (found != want) {
        std::fprintf(stderr, "bench_detect: %s: found \"%s\", not \"%s\"\n", what, found.c_str(), want.c_str());
        std::exit(1);
    }
    report(what, first, bench::median(t));
}

}  // namespace

int main(int argc, char** argv) {
    int games = argc > 1 ? std::max(3, std::atoi(argv[1])) : 5000;
    int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    char tmpl[] = "/tmp/vexm-bench-detect-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    fs::path dir = tmpl;
    fs::path home = dir / "home";
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    fs::create_directories(dir / "episode");
    if (chdir((dir / "episode").c_str()) != 0) return 1;
    fs::create_directories(dir / "bin");
    bench::put((dir / "bin/eduke32").string(), "#!/bin/sh\n");
    chmod((dir / "bin/eduke32").c_str(), 0755);
    setenv("PATH", (dir / "bin").c_str(), 1);

    fs::path steam = home / ".local/share/Steam";
    std::string vdf = "\"libraryfolders\"\n{\n";
    for (int lib = 0; lib < 3; ++lib) {
        fs::path root = lib == 0 ? steam : dir / ("lib" + std::to_string(lib));
        vdf += "\t\"" + std::to_string(lib) + "\"\n\t{\n\t\t\"path\"\t\t\"" + root.string() + "\"\n\t\t\"apps\"\n\t\t{\n";
        for (int g = 0; g < games / 3; ++g) {
            fs::create_directories(root / "steamapps/common" / ("Game " + std::to_string(100000 + g)));
            vdf += "\t\t\t\"" + std::to_string(100000 + g) + "\"\t\t\"123456789\"\n";
        }
        vdf += "\t\t}\n\t}\n";
    }
    vdf += "}\n";
    bench::put((steam / "steamapps/libraryfolders.vdf").string(), vdf);

    fs::path eduke = home / ".config/eduke32";
    fs::create_directories(eduke);
    bench::put((eduke / "DUKE3D.GRP").string(), "group");
    measure(("found at the last place, " + std::to_string(games) + " games in 3 libraries").c_str(), runs,
            eduke.string());
    fs::remove(eduke / "DUKE3D.GRP");
    measure("nothing found", runs, "");

    std::string garbage(10 << 20, 'x');
    for (size_t i = 0; i < garbage.size(); i += 5) garbage[i] = "{\"} \n"[i % 5];
    bench::put((steam / "steamapps/libraryfolders.vdf").string(), garbage);
    measure("a 10 MB library file of garbage", runs, "");

    if (chdir("/") != 0) return 1;
    fs::remove_all(dir);
    return 0;
}
