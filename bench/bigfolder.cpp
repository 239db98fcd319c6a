// A game folder that holds many files: install + uninstall, one lookup of a
// name whose case differs, and the browser's listing.
//
//   bench_bigfolder [FILES] [ROUNDS]     (100,000 files and 5 rounds by default)
//
// Figures, each against its peer in the same run:
//   - install + uninstall with FILES unrelated map files in the game folder,
//     against the same folder without them (goal: within 1.5 times), and the
//     full reads of the game folder each sequence makes (goal: at most one;
//     none when the folder is as the program's last sequence left it); for a
//     folder changed since, also against the floor of the plain folder's
//     time and one plain read of the crowded folder;
//   - a lookup of a name whose case differs from the name on disk, against
//     lstat of the exact name;
//   - the program's own heap at its peak while the browser lists the folder
//     (goal: under 640 KB), counted by the allocator below.
#include "lib/measure.h"

#include "install/group.h"
#include "install/install.h"
#include "maps/maps.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "state/state.h"
#include "video/video.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

// ---- counting: the heap's bytes in use, and folders opened -----------------
// The C library's allocator is wrapped (not under the sanitizers, which
// wrap it themselves).
#if defined(__SANITIZE_ADDRESS__)
#define COUNTING 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COUNTING 0
#endif
#endif
#ifndef COUNTING
#define COUNTING 1
#endif

namespace {
size_t heap_now = 0, heap_peak = 0;
dev_t watch_dev = 0;
ino_t watch_ino = 0;
long watch_opens = 0;
}  // namespace

#if COUNTING
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

static void counted(void* p) {
    if (!p) return;
    heap_now += malloc_usable_size(p);
    heap_peak = std::max(heap_peak, heap_now);
}
static void uncounted(void* p) {
    if (p) heap_now -= malloc_usable_size(p);
}
void* malloc(size_t n) {
    void* p = __libc_malloc(n);
    counted(p);
    return p;
}
void* calloc(size_t a, size_t b) {
    void* p = __libc_calloc(a, b);
    counted(p);
    return p;
}
void* realloc(void* old, size_t n) {
    uncounted(old);
    void* p = __libc_realloc(old, n);
    if (p) counted(p);
    else if (old && n) counted(old);
    return p;
}
void free(void* p) {
    uncounted(p);
    __libc_free(p);
}
void* memalign(size_t a, size_t n) {
    void* p = __libc_memalign(a, n);
    counted(p);
    return p;
}
void* aligned_alloc(size_t a, size_t n) { return memalign(a, n); }
int posix_memalign(void** out, size_t a, size_t n) {
    *out = memalign(a, n);
    return *out ? 0 : 12;
}

DIR* opendir(const char* name) {
    using fn = DIR* (*)(const char*);
    static fn real = reinterpret_cast<fn>(dlsym(RTLD_NEXT, "opendir"));
    struct stat st;
    if (watch_ino && stat(name, &st) == 0 && st.st_dev == watch_dev && st.st_ino == watch_ino) ++watch_opens;
    return real(name);
}
}
#endif

namespace {

using bench::median;
using bench::put;
using bench::seconds;

// A game folder as a player has it: the game's files under upper-case names.
void make_game(const std::string& dir) {
    fs::create_directory(dir);
    for (int k = 0; k < 15; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "TILES%03d.ART", k);
        put(dir + "/" + name, std::string(3000, 't'));
    }
    for (int k = 1; k <= 7; ++k) put(dir + "/E1L" + std::to_string(k) + ".MAP", std::string(2000, 'm'));
    for (const char* n : {"DEFS.CON", "GAME.CON", "USER.CON"}) put(dir + "/" + n, "script\n");
    put(dir + "/DUKE3D.EXE", "the game");
}

void make_group() {
    std::string g;
    auto add = [&](const std::string& n, size_t size) {
        uint8_t head[GRP_HEADER];
        grp_header(n.c_str(), int32_t(size), head);
        g.append(reinterpret_cast<char*>(head), GRP_HEADER);
        g.append(size, char(n[0]));
    };
    for (int k = 1; k <= 7; ++k) add("e1l" + std::to_string(k) + ".map", 3000);
    for (int k = 1; k <= 7; ++k) add("vexm" + std::to_string(k) + ".mid", 1000);
    for (int k = 0; k < 3; ++k) add("tiles00" + std::to_string(k) + ".art", 5000);
    for (const char* n : scriptsets[0]) add(n, 500);
    for (const char* n : scriptsets[1]) add(n, 500);
    put("vexm.kgf", g);
}

// One install + uninstall in `dir`: the time, and the full reads of the
// folder it made.
struct sequence_figures {
    double seconds;
    long reads;
};

sequence_figures install_uninstall(const std::string& dir, bool fresh) {
    std::strcpy(dukedir, dir.c_str());
    put("vexm.kif", std::string(1, '\0') + dir);
    struct stat st;
    stat(dir.c_str(), &st);
    // As after a change by someone else: nothing read before counts.
    timespec now[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
    if (fresh) utimensat(AT_FDCWD, dir.c_str(), now, 0);
    watch_dev = st.st_dev;
    watch_ino = st.st_ino;
    long before = watch_opens;
    double t = seconds([] {
        inst_stat = 0;
        install(1);
        inst_stat = 1;
        uninstall();
    });
    watch_ino = 0;
    return {t, watch_opens - before};
}

// The crowded folder against the plain one under `root`, rounds
// interleaved, each after an untimed sync.
void compare(const std::string& root, const char* where, int rounds) {
    if (chdir(root.c_str()) != 0) std::exit(1);
    for (bool fresh : {true, false}) {
        std::vector<double> plain, crowded, readdirs;
        long reads = 0;
        for (int r = 0; r < rounds; ++r) {
            sync();
            plain.push_back(install_uninstall("PLAIN", fresh).seconds);
            sync();
            sequence_figures c = install_uninstall("CROWDED", fresh);
            crowded.push_back(c.seconds);
            reads = std::max(reads, c.reads);
            // What no program that must see every name can save: one plain
            // read of the crowded folder.
            sync();
            readdirs.push_back(seconds([] {
                DIR* d = opendir("CROWDED");
                while (readdir(d)) {}
                closedir(d);
            }));
        }
        double p = median(plain), c = median(crowded), ratio = c / p;
        std::printf("  install+uninstall on %s, %s: %7.1f ms with them, %7.1f ms without (medians of %d, "
                    "interleaved), ratio %.2f  (goal 1.5x) %s\n",
                    where, fresh ? "the folder changed since its last use" : "the folder as the last sequence left it",
                    c * 1e3, p * 1e3, rounds, ratio, ratio <= 1.5 ? "ok" : "OVER");
        if (fresh) {
            // A folder that changed must be read once to see names in any
            // case: the floor is the plain folder's time and one readdir.
            double floor = p + median(readdirs);
            std::printf("    against the floor, without them plus one plain read of the folder (readdir, %.1f ms): "
                        "%.1f ms, ratio %.2f\n",
                        median(readdirs) * 1e3, floor * 1e3, c / floor);
        }
        long most = fresh ? 2 : 0;
        if (COUNTING)
            std::printf("    full reads of the game folder per install+uninstall: %ld  (goal: %s, %ld) %s\n", reads,
                        fresh ? "at most one a sequence" : "none, the kept listing serves", most,
                        reads <= most ? "ok" : "OVER");
    }
}

// A work folder with the group file, a plain game folder and one crowded
// with `files` more map files.
void make_root(const std::string& root, int files) {
    if (chdir(root.c_str()) != 0) std::exit(1);
    make_group();
    make_game("PLAIN");
    make_game("CROWDED");
    for (int i = 0; i < files; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "CROWDED/U%06d.MAP", (i * 7919) % files);
        put(name, "");
    }
}

}  // namespace

int main(int argc, char** argv) {
    int files = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    // On the disk, where flushes cost, and in memory (tmpfs), where nothing
    // hides the cost of the folder's size.
    char disk[] = "/var/tmp/vexm-bench-big-XXXXXX", mem[] = "/dev/shm/vexm-bench-big-XXXXXX";
    if (!mkdtemp(disk)) return 1;
    std::string root = disk, shm = mkdtemp(mem) ? mem : "";

    headless_reset();
    static uint8_t vir[64000], spr[64000];
    vexmoor::vars_reset();
    virmem = vir;
    sprites = spr;
    headless_on_idle([] { headless_key(' '); });
    make_root(root, files);
    if (!shm.empty()) make_root(shm, files);
    if (chdir(root.c_str()) != 0) return 1;
    std::printf("bigfolder: a game folder with %d more map files\n", files);

    // The browser's listing: the program's heap at its peak.
    if (COUNTING) {
        std::strcpy(dukedir, "CROWDED");
        char mask[80];
        std::snprintf(mask, sizeof mask, "%s\\*.map", dukedir);
        heap_peak = heap_now;
        size_t base = heap_now;
        getcurrfilelist(mask);
        size_t after = heap_now;
        std::printf("  heap while the browser lists the folder: peak %zu KB above the %zu KB in use before, "
                    "%zu KB kept after (%d names listed)  (goal: peak under 640 KB) %s\n",
                    (heap_peak - base) / 1024, base / 1024, (after > base ? after - base : 0) / 1024, vexmoor::index,
                    heap_peak - base < 640 * 1024 ? "ok" : "OVER");
        base = heap_now;
        f_exists("CROWDED\\readme.txt");
        std::printf("  (the listing that a lookup of a missing name keeps of that folder: %zu KB)\n",
                    (heap_now - base) / 1024);
    }

    // Install + uninstall, the crowded folder against the plain one.
    if (!shm.empty()) compare(shm, "tmpfs", rounds);
    compare(root, "the disk", rounds);
    if (chdir(root.c_str()) != 0) return 1;

    // One lookup of a name whose case differs, against lstat of the real name.
    auto per_call_us = [](int n, const std::function<void()>& fn) { return seconds([&] {
                                                                          for (int i = 0; i < n; ++i) fn();
                                                                      }) * 1e6 / n; };
    int hits = 0;
    timespec now[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
    utimensat(AT_FDCWD, "CROWDED", now, 0);
    double first = seconds([&] { hits += f_exists("crowded\\nothing.map"); }) * 1e6;
    double lookup = per_call_us(2000, [&] { hits += f_exists("crowded\\u000001.map"); });
    struct stat st;
    double plain_stat = per_call_us(2000, [&] { hits += lstat("CROWDED/U000001.MAP", &st) == 0; });
    std::printf("  lookup of a name in another case: %8.2f us, lstat of the name on disk %6.2f us\n", lookup,
                plain_stat);
    double scan = per_call_us(3, [&] {
        DIR* d = opendir("CROWDED");
        while (dirent* e = readdir(d)) hits += e->d_name[0] == 0;
        closedir(d);
    });
    std::printf("  a missing name, the folder read afresh: %8.1f us, one plain read of the folder (readdir) %8.1f us\n",
                first, scan);

    if (chdir("/") != 0) return 1;
    fs::remove_all(root);
    if (!shm.empty()) fs::remove_all(shm);
    return hits == -1;
}
