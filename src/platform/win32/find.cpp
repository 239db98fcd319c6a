// The folder searches of a Windows host: the files of a folder, and the
// entries of the names asked for.
#include "platform/hooks.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/wildcard.h"
#include "platform/win32/win32.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

int host_eachfile(const std::string& dir, void (*fn)(const char* name, void* ctx), void* ctx) {
    // The folder is read whole and matched by the caller: Windows' own
    // matching would also try each file's short alias ("*.map" finding
    // "LONGNA~1.MAP").
    std::wstring d = host_wpath(dir.c_str());
    if (!dir.empty() && d.empty()) return -2;   // a device's folder
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileExW((d + L"*").c_str(), FindExInfoBasic, &fd, FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND ? 0 : -2;
    const DWORD skip = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE;
    do {
        if (fd.dwFileAttributes & skip) continue;
        fn(narrow(fd.cFileName).c_str(), ctx);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return 0;
}

namespace {

// Every entry matching `pattern` in the folder `d` (ending in a separator)
// into `out`. False when the folder cannot be read.
bool find_all(const std::wstring& d, const std::wstring& pattern, std::vector<std::string>& out) {
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileExW((d + pattern).c_str(), FindExInfoBasic, &fd, FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        if (std::wcscmp(fd.cFileName, L".") != 0 && std::wcscmp(fd.cFileName, L"..") != 0)
            out.push_back(narrow(fd.cFileName));
    } while (FindNextFileW(h, &fd));
    bool failed = GetLastError() != ERROR_NO_MORE_FILES;
    FindClose(h);
    return !failed;
}

}  // namespace

int f_eachof(const char* dir, const char* const names[], int n, void (*fn)(const char* name, void* ctx),
             void* ctx) {
    if (hook_fault(OP_LIST)) return -1;
    std::wstring d = dir && *dir ? host_wpath(dir) : L".";
    if (d.empty()) return -1;   // a device's folder
    if (d.back() != L'\\' && d.back() != L':') d += L'\\';
    // Names ignore case here: each name is one search, answered by the
    // file system without a read of the whole folder; the temporary files
    // are one more, their long names checked (a short alias may match too).
    DWORD attributes = GetFileAttributesW(d.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return -1;
    std::vector<std::string> found;
    for (int k = 0; k < n; ++k) {
        std::vector<std::string> one;
        if (!find_all(d, widen(names[k]), one)) return -1;
        for (const std::string& name : one)
            if (wild_match(names[k], name.c_str())) found.push_back(name);
    }
    std::vector<std::string> temps;
    if (!find_all(d, L"vexm-*.tmp", temps)) return -1;
    for (const std::string& name : temps)
        if (f_istemp(name.c_str())) found.push_back(name);
    for (const std::string& name : found) fn(name.c_str(), ctx);
    return int(found.size());
}
