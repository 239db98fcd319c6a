// The per-user folder the desktop keeps the program's state in when its own
// folder cannot be written: "vexmoor" in the folder where the user's programs
// keep their data, the same folder detection reads (host_folder's HOST_DATA).
#include "platform/backend.h"
#include "platform/platform.h"

#include <string>
#include <vector>

namespace {

bool is_sep(char c) { return c == '/' || c == '\\'; }

// The folder `dir` (a host path), its missing levels made from the deepest
// one that exists down. True when it is there afterwards.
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

}  // namespace

std::string userfolder_make() {
    char base[F_MAXPATH];
    if (host_folder(HOST_DATA, base, sizeof base) != 0) return "";
    std::string dir = base;
    // The separator the host wrote the folder with ("\" on Windows).
    const char sep = dir.find('\\') != std::string::npos ? '\\' : '/';
    while (dir.size() > 1 && is_sep(dir.back())) dir.pop_back();
    if (!is_sep(dir.back())) dir += sep;
    dir += "vexmoor";
    if (dir.size() + 1 >= F_MAXPATH || !make_folder(dir)) return "";
    return dir + sep;
}
