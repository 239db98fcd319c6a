// The user's folders on a POSIX host: HOME (else the password database) and
// the XDG base directories, which count only when absolute.
#include "platform/platform.h"

#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

std::string absolute_env(const char* name) {
    const char* v = std::getenv(name);
    return v && v[0] == '/' ? std::string(v) : std::string();
}

std::string home() {
    std::string h = absolute_env("HOME");
    if (!h.empty()) return h;
    const passwd* pw = getpwuid(getuid());
    return pw && pw->pw_dir && pw->pw_dir[0] == '/' ? std::string(pw->pw_dir) : std::string();
}

// XDG_<name>_HOME, else `fallback` under the home folder.
std::string xdg(const char* name, const char* fallback) {
    std::string v = absolute_env(name);
    if (!v.empty()) return v;
    std::string h = home();
    return h.empty() ? h : h + (h.back() == '/' ? "" : "/") + fallback;
}

}  // namespace

int host_folder(int which, char* path, int size) {
    std::string f = which == HOST_HOME     ? home()
                    : which == HOST_CONFIG ? xdg("XDG_CONFIG_HOME", ".config")
                    : which == HOST_DATA   ? xdg("XDG_DATA_HOME", ".local/share")
                                           : std::string();
    if (f.empty() || size <= 0 || f.size() >= size_t(size)) return -1;
    std::memcpy(path, f.c_str(), f.size() + 1);
    return 0;
}
