// Opening a file by its host path for the PNG reader and writer, which the
// tools use without the rest of the platform: UTF-8 through the
// wide-character API, so that a name outside ASCII is found.
#include "platform/host.h"
#include "platform/win32/win32.h"

#include <windows.h>

#include <string>

namespace {
std::wstring wide(const char* s) {
    int n = MultiByteToWideChar(CP_UTF8, 0, s, -1, nullptr, 0);
    std::wstring w(size_t(n > 0 ? n : 1), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, s, -1, w.data(), n);
    return w;
}
}  // namespace

std::FILE* host_fopen(const char* path, const char* mode) {
    std::wstring p = wide(path);
    if (names_device(p.c_str())) return nullptr;   // a device is never opened
    return _wfopen(p.c_str(), wide(mode).c_str());
}
