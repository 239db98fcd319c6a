// Leaving the current directory for a while and coming back to it.
#include "platform/platform.h"
#include "platform/win32/win32.h"

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <string>

int f_getcwd(char* buf, int size) {
    if (size <= 0) return -1;
    DWORD n = GetCurrentDirectoryW(0, nullptr);
    if (n == 0) return -1;
    std::wstring w(n, L'\0');
    n = GetCurrentDirectoryW(n, w.data());
    // The first call gives the length with its terminating null, the second without it; a result
    // that no longer fits means the folder changed between them.
    if (n == 0 || n >= w.size()) return -1;
    w.resize(n);
    std::string s = narrow(on_disk(w));
    // The copy below includes the null, so size 10 takes at most 9 characters.
    if (int(s.size()) >= size) {
        errno = ERANGE;
        return -1;
    }
    std::memcpy(buf, s.c_str(), s.size() + 1);
    return 0;
}

namespace {
std::wstring saved;
bool have_saved = false;
}  // namespace

int f_savecwd() {
    DWORD n = GetCurrentDirectoryW(0, nullptr);
    if (n == 0) return -1;
    saved.assign(n, L'\0');
    n = GetCurrentDirectoryW(n, saved.data());
    have_saved = n > 0 && n < saved.size();
    if (have_saved) saved.resize(n);
    return have_saved ? 0 : -1;
}

int f_restorecwd() {
    if (!have_saved) return -1;
    // Cleared first: each save allows one restore, even when the change back fails.
    have_saved = false;
    return SetCurrentDirectoryW(saved.c_str()) ? 0 : -1;
}
