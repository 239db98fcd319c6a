// File handles, directories and free space on Windows. Every file is opened
// in binary mode: the bytes written are the bytes on disk.
#include "platform/backend.h"
#include "platform/host.h"
#include "platform/hooks.h"
#include "platform/lastpart.h"
#include "platform/tempname.h"
#include "platform/platform.h"
#include "platform/win32/win32.h"

#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <share.h>
#include <sys/stat.h>
#include <vector>

namespace {

// Every operation that touches a file passes here once: what the program
// drew meanwhile reaches the window, and a test build may make the
// operation fail.
bool faulted(int op) {
    backend_working();
    return hook_fault(op);
}

DWORD attributes(const std::wstring& p) { return p.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(p.c_str()); }

// The read-only attribute protects a file from being written, deleted or
// replaced, whoever asks (Wine lets its administrator through otherwise).
bool readonly(DWORD a) { return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY); }

bool refuse_readonly(const std::wstring& p) {
    if (!readonly(attributes(p))) return false;
    errno = EACCES;
    return true;
}

bool fail_windows() {
    errno_from_windows();
    return false;
}

// True when the folder `dir` (with its separator) has an entry spelt exactly `name`.
bool spelt(const std::wstring& dir, const std::wstring& name) {
    WIN32_FIND_DATAW fd;
    HANDLE f = FindFirstFileW((dir + name).c_str(), &fd);
    if (f == INVALID_HANDLE_VALUE) return false;
    bool exact = false;
    do exact = exact || name == fd.cFileName;
    while (!exact && FindNextFileW(f, &fd));
    FindClose(f);
    return exact;
}

}  // namespace

dfree dfree_from_bytes(unsigned long long bytes) {
    const unsigned long long cluster = 32768;
    unsigned long long n = bytes / cluster;
    if (n > 65535) n = 65535;
    return dfree{unsigned(n), unsigned(n), 512, 64};
}

int f_open(const char* path, int flags) {
    if (faulted(OP_OPEN)) return -1;
    std::wstring p = host_wpath(path);
    if (p.empty()) {
        // No path, or a device's: a device (CON, NUL, COM1, ...) is never
        // opened, as DOS programs open files only.
        errno = path && *path ? EACCES : ENOENT;
        return -1;
    }
    int oflags = _O_BINARY | _O_NOINHERIT | ((flags & F_RW) ? _O_RDWR : _O_RDONLY);
    if (flags & F_CREATE) oflags |= _O_CREAT;
    if (flags & F_TRUNC) oflags |= _O_TRUNC;
    if ((flags & F_CREATE) && (flags & F_EXCL)) oflags |= _O_EXCL;
    DWORD a = attributes(p);
    if ((flags & F_NOFOLLOW) && a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT)) {
        errno = ELOOP;
        return -1;
    }
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY)) {
        errno = EACCES;
        return -1;
    }
    if ((flags & F_RW) && readonly(a)) {
        errno = EACCES;
        return -1;
    }
    if (a != INVALID_FILE_ATTRIBUTES && (flags & F_RW) && hook_readonly(narrow(p))) {
        errno = EACCES;
        return -1;
    }
    int h = -1;
    if (_wsopen_s(&h, p.c_str(), oflags, _SH_DENYNO, _S_IREAD | _S_IWRITE) != 0) return -1;
    // A file, and nothing else (should a name reach a device after all).
    if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(h))) != FILE_TYPE_DISK) {
        _close(h);
        errno = EACCES;
        return -1;
    }
    hook_opened(h);
    return h;
}

int f_read(int h, void* buf, unsigned count) {
    if (faulted(OP_READ)) return -1;
    unsigned got = 0;
    while (got < count) {
        unsigned chunk = count - got > 0x40000000u ? 0x40000000u : count - got;
        int n = _read(h, static_cast<char*>(buf) + got, chunk);
        if (n < 0) return got ? int(got) : -1;
        if (n == 0) break;
        got += unsigned(n);
    }
    return int(got);
}

int f_write(int h, const void* buf, unsigned count) {
    if (faulted(OP_WRITE)) return -1;
    unsigned put = 0;
    while (put < count) {
        unsigned chunk = count - put > 0x40000000u ? 0x40000000u : count - put;
        int n = _write(h, static_cast<const char*>(buf) + put, chunk);
        if (n <= 0) return put ? int(put) : -1;
        put += unsigned(n);
    }
    return int(put);
}

long f_seek(int h, long offset, int whence) {
    int w = whence == F_SEEK_CUR ? SEEK_CUR : whence == F_SEEK_END ? SEEK_END : SEEK_SET;
    long long r = _lseeki64(h, offset, w);
    if (r < 0 || r > LONG_MAX) return -1;
    return long(r);
}

long f_tell(int h) { return f_seek(h, 0, F_SEEK_CUR); }

long f_length(int h) {
    long long n = _filelengthi64(h);
    if (n < 0 || n > LONG_MAX) return -1;
    return long(n);
}

int f_chsize(int h, long size) {
    if (faulted(OP_SIZE)) return -1;
    return _chsize_s(h, size) == 0 ? 0 : -1;
}

int f_close(int h) {
    hook_closed(h);
    int r = _close(h);
    if (faulted(OP_CLOSE)) return -1;
    return r == 0 ? 0 : -1;
}

int f_flush(int h) {
    if (faulted(OP_FLUSH)) return -1;
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(h))) ? 0 : -1;
}

int f_isfile(const char* path) { return is_file(host_wpath(path)); }

int f_exists(const char* path) { return attributes(host_wpath(path)) != INVALID_FILE_ATTRIBUTES; }

int f_isdir(const char* path) {
    DWORD a = attributes(host_wpath(path));
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

int f_unlink(const char* path) {
    if (faulted(OP_UNLINK)) return -1;
    std::wstring p = host_wpath(path);
    if (!is_file(p) || refuse_readonly(p)) return -1;
    return DeleteFileW(p.c_str()) || fail_windows() ? 0 : -1;
}

int f_rename(const char* from, const char* to) {
    if (faulted(OP_RENAME)) return -1;
    std::wstring a = host_wpath(from), b = host_wpath(to);
    if (a.empty() || b.empty() || attributes(a) == INVALID_FILE_ATTRIBUTES) return -1;
    // Never replaces, not even an entry that differs only in case.
    if (attributes(b) != INVALID_FILE_ATTRIBUTES) {
        errno = EEXIST;
        return -1;
    }
    return MoveFileExW(a.c_str(), b.c_str(), 0) || fail_windows() ? 0 : -1;
}

int f_replace(const char* from, const char* to) {
    if (faulted(OP_RENAME)) return -1;
    std::wstring a = host_wpath(from), b = host_wpath(to);
    if (a.empty() || b.empty() || refuse_readonly(b)) return -1;
    // Written through: the folder's new entry is on the disk when it returns.
    return MoveFileExW(a.c_str(), b.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) || fail_windows() ? 0 : -1;
}

int f_replace_exact(const char* from, const char* to) {
    if (faulted(OP_RENAME)) return -1;
    std::string dir, name;
    if (!last_part(to, &dir, &name)) return -1;
    std::wstring a = host_wpath(from), wdir = host_wpath(dir.c_str()), wname = widen(name);
    std::wstring b = wdir + wname;
    if (a.empty() || refuse_readonly(b) ||
        !MoveFileExW(a.c_str(), b.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return -1;

    // The file is in place. Its name may still be the spelling of the file
    // it replaced; it takes the exact one. Windows does that in one step; a
    // folder that tells case apart (Wine's) takes both spellings for one
    // name, so there the file goes by a name of its own on the way. Should
    // that fail, the file stays in place under the old spelling.
    if (spelt(wdir, wname)) return 0;
    WIN32_FIND_DATAW fd;
    HANDLE f = FindFirstFileW(b.c_str(), &fd);
    if (f == INVALID_HANDLE_VALUE) return 0;
    FindClose(f);
    std::wstring old = wdir + fd.cFileName;
    if (MoveFileExW(old.c_str(), b.c_str(), 0) && spelt(wdir, wname)) return 0;
    std::wstring via = wdir + L"vexm-name.tmp";
    if (MoveFileExW(old.c_str(), via.c_str(), MOVEFILE_WRITE_THROUGH) &&
        !MoveFileExW(via.c_str(), b.c_str(), MOVEFILE_WRITE_THROUGH))
        MoveFileExW(via.c_str(), old.c_str(), MOVEFILE_WRITE_THROUGH);
    return 0;
}

namespace {
int kind_of(DWORD a) {
    if (a == INVALID_FILE_ATTRIBUTES) return F_NONE;
    if (a & FILE_ATTRIBUTE_REPARSE_POINT) return F_LINK;
    if (a & FILE_ATTRIBUTE_DIRECTORY) return F_DIR;
    if (a & FILE_ATTRIBUTE_DEVICE) return F_OTHER;
    return F_FILE;
}

}  // namespace

int f_kind(const char* path) { return kind_of(attributes(host_wpath(path))); }

// Windows has no two names that differ only in case: the entry found
// ignoring case is the entry of exactly that name.
int f_kindexact(const char* path) { return f_kind(path); }

namespace {

// Creates a new entry under a temporary name of this process's own in
// `dir` with `make` (wide host path -> handle or 0; -1 with the Windows
// error, which ERROR_FILE_EXISTS or ERROR_ALREADY_EXISTS when the name is
// taken); its DOS-style path into `path`. Whatever stands under a name
// already is left alone: another name is taken. The number to start from
// goes up with each call, so a batch of temporary files does not try every
// taken name.
template <class F>
int make_temp(const char* dir, char* path, int size, F make) {
    static int next = 0;
    std::wstring d = host_wpath(dir);
    if (d.empty() || size <= 0) return -1;
    for (int tries = 0; tries < 100; ++tries) {
        int k = next++ % 1000;
        std::string name = temp_spelling(GetCurrentProcessId(), k);
        std::string shown = std::string(dir) + "\\" + name;
        if (int(shown.size()) >= size) return -1;
        int h = make(d + (d.back() == L'\\' ? L"" : L"\\") + widen(name));
        if (h < 0) {
            DWORD e = GetLastError();
            if (e == ERROR_FILE_EXISTS || e == ERROR_ALREADY_EXISTS) continue;
            errno_from_windows();
            return -1;
        }
        std::memcpy(path, shown.c_str(), shown.size() + 1);
        return h;
    }
    return -1;
}

}  // namespace

int f_opentemp(const char* dir, char* path, int size) {
    if (faulted(OP_TEMP)) return -1;
    std::wstring d = host_wpath(dir);
    if (!d.empty() && hook_readonly(narrow(d))) {   // a folder a test made read-only
        errno = EACCES;
        return -1;
    }
    int fd = make_temp(dir, path, size, [](const std::wstring& host) {
        HANDLE h = CreateFileW(host.c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return -1;
        int opened = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_BINARY);
        if (opened < 0) {
            CloseHandle(h);
            DeleteFileW(host.c_str());
            SetLastError(ERROR_ACCESS_DENIED);
        }
        return opened;
    });
    if (fd >= 0) hook_opened(fd);
    return fd;
}

int f_linktemp(const char* from, const char* dir, char* path, int size) {
    if (faulted(OP_LINK)) return -1;
    std::wstring a = host_wpath(from);
    if (a.empty()) return -1;
    return make_temp(dir, path, size, [&](const std::wstring& host) {
        return CreateHardLinkW(host.c_str(), a.c_str(), nullptr) ? 0 : -1;
    });
}

int f_mkdir(const char* path) {
    if (faulted(OP_MKDIR)) return -1;
    std::wstring p = host_wpath(path);
    return !p.empty() && (CreateDirectoryW(p.c_str(), nullptr) || fail_windows()) ? 0 : -1;
}

int f_rmdir(const char* path) {
    if (faulted(OP_RMDIR)) return -1;
    std::wstring p = host_wpath(path);
    return !p.empty() && (RemoveDirectoryW(p.c_str()) || fail_windows()) ? 0 : -1;
}

int f_chdir(const char* path) {
    // Windows keeps a current folder of up to 260 characters, and not in
    // the long-path form.
    std::wstring p = host_wpath(path).empty() ? L"" : host_plainpath(path);
    return !p.empty() && (SetCurrentDirectoryW(p.c_str()) || fail_windows()) ? 0 : -1;
}

int f_realname(const char* path, char* name, int size) {
    std::wstring p = host_wpath(path);
    if (p.empty() || size <= 0 || p.find_first_of(L"*?", 4) != std::wstring::npos) return -1;
    WIN32_FIND_DATAW fd;
    HANDLE f = FindFirstFileW(p.c_str(), &fd);
    if (f == INVALID_HANDLE_VALUE) return -1;
    FindClose(f);
    std::string base = narrow(fd.cFileName);
    if (int(base.size()) >= size) return -1;
    std::memcpy(name, base.c_str(), base.size() + 1);
    return 0;
}

void f_getdfree(const char* path, dfree* d) {
    if (hook_dfree(d)) return;
    std::wstring p = host_wpath(path);
    ULARGE_INTEGER avail, total, free;
    if (p.empty() || !GetDiskFreeSpaceExW(p.c_str(), &avail, &total, &free)) {
        *d = dfree{0, 0, 0, 0xFFFF};
        return;
    }
    *d = dfree_from_bytes(avail.QuadPart);
}

// The headless backend forgets the host's kept folder listings between
// tests; Windows looks names up ignoring case by itself and keeps none.
void path_cache_clear() {}
