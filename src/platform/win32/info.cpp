// What an entry is, second names, and putting folders on the disk, on
// Windows.
#include "platform/backend.h"
#include "platform/hooks.h"
#include "platform/platform.h"
#include "platform/win32/win32.h"

#include <windows.h>

#include <io.h>
#include <string>

namespace {

bool faulted(int op) {
    backend_working();
    return hook_fault(op);
}

// FILETIME counts 100 ns from 1601; the contract counts ns from 1970.
const long long epoch_1601 = 116444736000000000LL;
long long nanoseconds(FILETIME t) {
    long long ticks = (long long)((unsigned long long)t.dwHighDateTime << 32 | t.dwLowDateTime);
    return (ticks - epoch_1601) * 100;
}
FILETIME filetime(long long ns) {
    unsigned long long ticks = (unsigned long long)(ns / 100 + epoch_1601);
    return FILETIME{DWORD(ticks & 0xFFFFFFFFu), DWORD(ticks >> 32)};
}

}  // namespace

int f_syncdir(const char* path) {
    if (faulted(OP_SYNCDIR)) return -1;
    // Windows keeps a folder's entries on the disk with its own journal; a
    // folder cannot be flushed by a program.
    return f_isdir(path) ? 0 : -1;
}

void f_writeout(int) {}

int f_info(const char* path, finfo* fi) {
    std::wstring p = host_wpath(path);
    if (p.empty()) return -1;
    // The entry itself: a link is not followed.
    HANDLE h = CreateFileW(p.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return -1;
    BY_HANDLE_FILE_INFORMATION info;
    bool ok = GetFileInformationByHandle(h, &info) != 0;
    DWORD type = GetFileType(h);
    CloseHandle(h);
    if (!ok) return -1;
    DWORD a = info.dwFileAttributes;
    fi->kind = (a & FILE_ATTRIBUTE_REPARSE_POINT)  ? F_LINK
               : (a & FILE_ATTRIBUTE_DIRECTORY)    ? F_DIR
               : type != FILE_TYPE_DISK            ? F_OTHER
                                                   : F_FILE;
    fi->size = (long long)((unsigned long long)info.nFileSizeHigh << 32 | info.nFileSizeLow);
    // The volume's number in the high bits: a file on another drive is
    // another file.
    fi->id = ((unsigned long long)info.nFileIndexHigh << 32 | info.nFileIndexLow) ^
             ((unsigned long long)info.dwVolumeSerialNumber << 48);
    fi->mtime = nanoseconds(info.ftLastWriteTime);
    fi->atime = nanoseconds(info.ftLastAccessTime);
    fi->mode = (a & FILE_ATTRIBUTE_READONLY) ? 0444u : 0666u;
    return 0;
}

int f_setinfo(int h, const finfo* fi) {
    if (faulted(OP_SETINFO)) return -1;
    // The times only: a read-only attribute on a copy the program still has
    // to move and delete would stop it (Windows has no other permission bits).
    FILETIME access = filetime(fi->atime), write = filetime(fi->mtime);
    return SetFileTime(reinterpret_cast<HANDLE>(_get_osfhandle(h)), nullptr, &access, &write) ? 0 : -1;
}

int f_link(const char* from, const char* to) {
    if (faulted(OP_LINK)) return -1;
    std::wstring a = host_wpath(from), b = host_wpath(to);
    if (a.empty() || b.empty()) return -1;
    // Never replaces: CreateHardLink refuses a name that is taken.
    if (CreateHardLinkW(b.c_str(), a.c_str(), nullptr)) return 0;
    errno_from_windows();
    return -1;
}
