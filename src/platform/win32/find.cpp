// DOS find first / find next over a Windows folder: regular files that are
// neither hidden nor system files, matched by DOS wildcards ignoring case
// against their long names (never their short 8.3 aliases), in the order of
// their names compared ignoring case; with `most`, only the first `most` in
// that order, chosen as the folder is read.
#include "platform/hooks.h"
#include "platform/platform.h"
#include "platform/wildcard.h"
#include "platform/win32/win32.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::vector<std::string> found;  // the last search's names, in order

std::string lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Names in the order of their lower-case forms, then of their bytes.
bool name_before(const std::string& a, const std::string& b) {
    std::string la = lowered(a), lb = lowered(b);
    return la != lb ? la < lb : a < b;
}

int deliver(ffblk* f) {
    if (f->ff_index < 0 || f->ff_index >= int(found.size())) {
        std::vector<std::string>().swap(found);  // the search is over: its memory goes back
        return -1;
    }
    const std::string& n = found[size_t(f->ff_index)];
    size_t len = std::min(n.size(), sizeof f->ff_name - 1);
    std::memcpy(f->ff_name, n.data(), len);
    f->ff_name[len] = 0;
    return 0;
}

}  // namespace

int f_findfirst(const char* mask, ffblk* f, int most) {
    std::vector<std::string>().swap(found);
    f->ff_index = 0;
    f->ff_name[0] = 0;
    std::string m = mask ? mask : "";
    size_t cut = m.find_last_of("/\\");
    std::string dir = cut == std::string::npos ? "" : m.substr(0, cut + 1);
    std::string pat = cut == std::string::npos ? m : m.substr(cut + 1);
    // The folder is read whole and matched here: Windows' own matching would
    // also try each file's short alias ("*.map" finding "LONGNA~1.MAP").
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileExW((host_wpath(dir.c_str()) + L"*").c_str(), FindExInfoBasic, &fd,
                                FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND ? -1 : -2;
    const DWORD skip = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE;
    do {
        if (fd.dwFileAttributes & skip) continue;
        std::string name = narrow(fd.cFileName);
        if (!wild_match(pat.c_str(), name.c_str())) continue;
        if (most <= 0 || int(found.size()) < most) {
            found.push_back(name);
            if (most > 0) std::push_heap(found.begin(), found.end(), name_before);
        } else if (name_before(name, found.front())) {
            // Full: the first `most` in order stay, whatever the folder holds.
            std::pop_heap(found.begin(), found.end(), name_before);
            found.back() = name;
            std::push_heap(found.begin(), found.end(), name_before);
        }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    if (most > 0) std::sort_heap(found.begin(), found.end(), name_before);
    else std::sort(found.begin(), found.end(), name_before);
    return deliver(f);
}

int f_findnext(ffblk* f) {
    ++f->ff_index;
    return deliver(f);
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
