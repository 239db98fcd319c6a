// Host paths taken exactly as written: the screenshots' files, the path
// helpers of the contract, and file identities for the test build.
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/win32/win32.h"

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <io.h>

bool host_exists(const char* path) {
    std::wstring p = host_wpath(path);
    return !p.empty() && GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES;
}

int host_rename_new(const char* from, const char* to) {
    std::wstring a = host_wpath(from), b = host_wpath(to);
    if (a.empty() || b.empty()) return -1;
    // Without MOVEFILE_REPLACE_EXISTING a taken name is refused.
    if (MoveFileExW(a.c_str(), b.c_str(), 0)) return 0;
    errno_from_windows();
    return -1;
}

int host_remove(const char* path) {
    std::wstring p = host_wpath(path);
    if (!p.empty() && DeleteFileW(p.c_str())) return 0;
    errno_from_windows();
    return -1;
}

int host_pid() { return int(GetCurrentProcessId()); }


bool host_identify(const char* path, host_file_id* id) {
    std::wstring p = host_wpath(path);
    if (p.empty()) return false;
    HANDLE h = CreateFileW(p.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    bool ok = GetFileInformationByHandle(h, &info) != 0;
    CloseHandle(h);
    if (ok) *id = host_file_id{info.dwVolumeSerialNumber, (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    return ok;
}

void host_close(int handle) {
    if (is_lock(handle)) f_unlockdir(handle);
    else _close(handle);
}

namespace {
bool separator(char c) { return c == '\\' || c == '/'; }
}  // namespace

const char* f_basename(const char* path) {
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (separator(*p) || (*p == ':' && p == path + 1)) base = p + 1;
    return base;
}

// A drive ("C:\\", and "C:" which is that drive's own current folder), a
// server's share, or the current drive's root: never taken from the current
// folder.
int f_isabsolute(const char* path) {
    if (separator(path[0])) return 1;
    return path[0] && path[1] == ':';
}

const char* prog_name() { return "vexm.exe"; }

const char* prog_showpath(const char* path, char* out, int size) {
    if (size <= 0) return out;
    int n = 0;
    for (; path[n] && n < size - 1; ++n) out[n] = path[n] == '/' ? '\\' : path[n];
    out[n] = 0;
    return out;
}
