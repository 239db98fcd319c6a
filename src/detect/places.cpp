// Where players' copies of the game live, in the order they are looked at.
#include "detect/detect.h"

#include "platform/platform.h"

#include <algorithm>

namespace {

const char* const steam_games[] = {
    "steamapps/common/Duke Nukem 3D/gameroot",                          // Megaton Edition
    "steamapps/common/Duke Nukem 3D Twentieth Anniversary World Tour",  // World Tour
};
const char* const gog_games[] = {
    "GOG Games/Duke Nukem 3D Atomic Edition/data",
    "GOG Games/Duke Nukem 3D Atomic Edition",
};
const char* const system_folders[] = {"/usr/local/share/games/eduke32", "/usr/share/games/eduke32"};

std::string folder(int which) {
    char path[F_MAXPATH];
    return host_folder(which, path, sizeof path) == 0 ? std::string(path) : std::string();
}

// `dir`/`name`; "" when `dir` is.
std::string under(const std::string& dir, const std::string& name) {
    if (dir.empty()) return dir;
    return dir + (dir.back() == '/' ? "" : "/") + name;
}

void add(std::vector<std::string>* v, const std::string& place) {
    if (!place.empty() && std::find(v->begin(), v->end(), place) == v->end()) v->push_back(place);
}

// Every Steam installation's libraries: the installation itself and each
// folder its library file lists.
std::vector<std::string> steam_libraries(const std::string& home, const std::string& data) {
    std::vector<std::string> roots, libs;
    add(&roots, under(home, ".steam/steam"));
    add(&roots, under(data, "Steam"));
    add(&roots, under(home, ".local/share/Steam"));
    add(&roots, under(home, ".var/app/com.valvesoftware.Steam/.steam/steam"));
    for (const std::string& root : roots) {
        std::string r = root;
        add(&libs, r);
        for (std::string lib : vdf_file(under(r, "steamapps/libraryfolders.vdf").c_str())) {
            while (lib.size() > 1 && (lib.back() == '/' || lib.back() == '\\')) lib.pop_back();
            // Outside input: a folder counts only as a full path, never one
            // taken from wherever vexm was started.
            if (f_isabsolute(lib.c_str())) add(&libs, lib);
        }
    }
    return libs;
}

}  // namespace

std::vector<std::string> game_places() {
    std::vector<std::string> v;
    char cwd[F_MAXPATH];
    if (f_getcwd(cwd, sizeof cwd) == 0) {
        // The episode unpacked beside the game, or in a folder inside it.
        std::string here = cwd;
        add(&v, here);
        size_t slash = here.find_last_of("/\\");
        if (slash != std::string::npos && slash + 1 < here.size())
            add(&v, here.substr(0, slash == 0 || (slash == 2 && here[1] == ':') ? slash + 1 : slash));
    }
    std::vector<std::string> registry = registry_places(host_registry);
    if (!registry.empty()) {
        for (const std::string& p : registry) add(&v, p);
        return v;
    }
    std::string home = folder(HOST_HOME);
    for (const std::string& lib : steam_libraries(home, folder(HOST_DATA)))
        for (const char* game : steam_games) add(&v, under(lib, game));
    for (const char* game : gog_games) add(&v, under(home, game));
    add(&v, under(folder(HOST_CONFIG), "eduke32"));
    for (const char* f : system_folders) add(&v, f);
    return v;
}
