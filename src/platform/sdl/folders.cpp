// The program's own folder, as SDL finds it for this host, and the per-user
// folder: "vexmoor" in the folder where the user's programs keep their data
// (host_folder's HOST_DATA, the same folder detection reads), each missing
// level of it made.
#include "platform/platform.h"
#include "platform/sdl/sdl.h"

#include <string>
#include <vector>

namespace {

// SDL gives each path in memory of its own; it is kept for the whole run.
std::string sdl_path(char* got) {
    std::string s = got ? got : "";
    SDL_free(got);
    return s;
}

bool is_sep(char c) { return c == '/' || c == '\\'; }

// The folder `dir` (a host path), its missing levels made from the
// deepest one that exists down. True when it is there afterwards.
bool make_folder(const std::string& dir) {
    std::vector<std::string> missing;
    for (std::string p = dir; !f_isdir(p.c_str());) {
        missing.push_back(p);
        const size_t cut = p.find_last_of("/\\");
        if (cut == std::string::npos || cut == 0) break;
        p.erase(cut);
    }
    for (auto level = missing.rbegin(); level != missing.rend(); ++level) f_mkdir(level->c_str());
    return f_isdir(dir.c_str()) != 0;
}

std::string user_folder() {
    char base[F_MAXPATH];
    if (host_folder(HOST_DATA, base, sizeof base) != 0) return "";
    std::string dir = base;
    // The separator the host wrote the base with ("\" on Windows).
    const char sep = dir.find('\\') != std::string::npos ? '\\' : '/';
    while (dir.size() > 1 && is_sep(dir.back())) dir.pop_back();
    if (!is_sep(dir.back())) dir += sep;
    dir += "vexmoor";
    if (dir.size() + 1 >= F_MAXPATH || !make_folder(dir)) return "";
    return dir + sep;
}

}  // namespace

const char* prog_ownfolder() {
    static const std::string own = sdl_path(SDL_GetBasePath());
    return own.c_str();
}

const char* prog_userfolder() {
    static const std::string user = user_folder();
    return user.c_str();
}

void prog_shotfolder(const char* dir) { shot_setdir(dir); }
