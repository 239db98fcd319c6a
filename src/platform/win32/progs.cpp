// Other programs on Windows: where a program file is, whether a file is a
// DOS program, and starting one in this program's place.
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/win32/win32.h"

#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A folder of PATH that cannot depend on the current directory: "X:\..."
// or "\\server\...".
bool absolute_folder(const std::wstring& d) {
    if (d.size() >= 3 && d[1] == L':' && (d[2] == L'\\' || d[2] == L'/')) return true;
    return d.size() >= 2 && (d[0] == L'\\' || d[0] == L'/') && (d[1] == L'\\' || d[1] == L'/');
}

// The file names a program `name` may have: as given and, without an
// extension, with ".exe" (as Windows itself starts "dosbox" as dosbox.exe).
std::wstring with_exe(const std::wstring& name) {
    size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? name + L".exe" : L"";
}

// A device's name ("nul.exe") is never opened to look.
bool runnable(const std::wstring& p) { return !names_device(p) && is_file(p) && windows_program(p); }

std::wstring in_folder(const std::wstring& dir, const std::wstring& name) {
    if (dir.empty()) return name;
    wchar_t last = dir.back();
    return dir + (last == L'\\' || last == L'/' || last == L':' ? L"" : L"\\") + name;
}

// The program in `dir`, under the name it has on disk; `sep` joins them.
std::wstring find_in(const std::wstring& dir, const std::wstring& name, const wchar_t* sep = L"\\") {
    for (const std::wstring& n : {name, with_exe(name)}) {
        if (n.empty() || !runnable(in_folder(dir, n))) continue;
        WIN32_FIND_DATAW fd;
        HANDLE f = FindFirstFileW(in_folder(dir, n).c_str(), &fd);
        std::wstring real = n;
        if (f != INVALID_HANDLE_VALUE) {
            FindClose(f);
            real = fd.cFileName;
        }
        wchar_t last = dir.empty() ? L'\\' : dir.back();
        return dir + (last == L'\\' || last == L'/' || last == L':' ? L"" : sep) + real;
    }
    return L"";
}

std::wstring on_path(const std::wstring& name) {
    const wchar_t* list = _wgetenv(L"PATH");
    if (!list) return L"";
    std::wstring all = list;
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(L';', start);
        if (end == std::wstring::npos) end = all.size();
        std::wstring dir = all.substr(start, end - start);
        start = end + 1;
        if (dir.size() >= 2 && dir.front() == L'"' && dir.back() == L'"') dir = dir.substr(1, dir.size() - 2);
        if (!absolute_folder(dir)) continue;
        std::wstring found = find_in(dir, name);
        if (!found.empty()) return found;
    }
    return L"";
}

}  // namespace

int prog_find(const char* dir, const char* name, char* path, int size) {
    std::string n = name ? name : "";
    if (n.empty() || n.find_first_of("/\\:") != std::string::npos || size <= 0) return -1;
    // A program in a folder the caller names is given as the caller wrote the
    // folder, joined with "/" as on other hosts; one from PATH is absolute.
    std::wstring found = dir ? find_in(widen(*dir ? dir : "."), widen(n), L"/") : on_path(widen(n));
    std::string p = narrow(found);
    if (p.empty() || p.size() >= size_t(size)) return -1;
    std::memcpy(path, p.c_str(), p.size() + 1);
    return 0;
}

int prog_isdos(const char* path) {
    std::wstring p = host_wpath(path);
    if (!is_file(p)) return 0;
    FILE* f = _wfopen(p.c_str(), L"rb");
    if (!f) return 0;
    uint8_t head[2] = {};
    bool mz = std::fread(head, 1, 2, f) == 2 &&
              ((head[0] == 'M' && head[1] == 'Z') || (head[0] == 'Z' && head[1] == 'M'));
    std::fclose(f);
    // A Windows program keeps a DOS stub in front of its "PE" header.
    return mz && !windows_program(p);
}

const char* prog_exec(const char* dir, const char* prog, const char* const* argv) {
    static std::string why;
    DWORD n = GetCurrentDirectoryW(0, nullptr);
    std::wstring back(n, L'\0');
    if (n == 0 || GetCurrentDirectoryW(n, back.data()) == 0) return (why = "the current folder cannot be kept").c_str();
    back.resize(std::wcslen(back.c_str()));
    if (f_chdir(dir) != 0) return (why = "its folder cannot be entered").c_str();
    // Windows finds a file whatever the case it is asked in; the program is
    // started under the name it has on disk, from this folder only.
    std::string p = prog ? prog : "";
    std::wstring w = host_wpath(p.c_str());
    DWORD a = w.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(w.c_str());
    if (a == INVALID_FILE_ATTRIBUTES) {
        why = "not found";
    } else if (a & FILE_ATTRIBUTE_DIRECTORY) {
        why = "not a file";
    } else {
        std::string path = p;
        if (p.find_first_of("/\\:") == std::string::npos) {
            char real[256];
            path = "./" + (f_realname(p.c_str(), real, sizeof real) == 0 ? std::string(real) : p);
        }
        errno = 0;
        backend_exec(path.c_str(), argv);
        why = errno ? std::strerror(errno) : "it could not be started";
    }
    if (!SetCurrentDirectoryW(back.c_str())) why += ", and the way back to the current folder is lost";
    return why.c_str();
}
