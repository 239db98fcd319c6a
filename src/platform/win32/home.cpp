// The user's folders on Windows: USERPROFILE and APPDATA, which count only
// when absolute ("C:\..." or a share). Windows keeps a user's settings and
// the data programs keep for them in the same folder, APPDATA (the roaming
// one; LOCALAPPDATA is for caches, and vexm keeps none).
#include "platform/platform.h"
#include "platform/win32/win32.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string absolute_env(const wchar_t* name) {
    const wchar_t* v = _wgetenv(name);
    if (!v) return "";
    std::string s = narrow(v);
    bool drive = s.size() >= 3 && s[1] == ':' && (s[2] == '\\' || s[2] == '/');
    bool share = s.size() >= 2 && (s[0] == '\\' || s[0] == '/') && (s[1] == '\\' || s[1] == '/');
    return drive || share ? s : "";
}

}  // namespace

int host_folder(int which, char* path, int size) {
    std::string f = which == HOST_HOME     ? absolute_env(L"USERPROFILE")
                    : which == HOST_CONFIG ? absolute_env(L"APPDATA")
                    : which == HOST_DATA   ? absolute_env(L"APPDATA")
                                           : std::string();
    if (f.empty() || size <= 0 || f.size() >= size_t(size)) return -1;
    std::memcpy(path, f.c_str(), f.size() + 1);
    return 0;
}
