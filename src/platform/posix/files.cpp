// File handles, directories and free space on a POSIX host.
#include "platform/platform.h"
#include "platform/posix/paths.h"
#include "platform/hooks.h"
#include "platform/lastpart.h"
#include "platform/tempname.h"
#include "platform/backend.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace {

// Every operation that touches a file passes here once: what the program
// drew meanwhile reaches the window, and a test build may make the
// operation fail.
bool faulted(int op) {
    backend_working();
    return hook_fault(op);
}

// The host path of `path` whose last part is exactly as written (its
// folder looked up as usual); "" when there is no last part.
std::string exact_path(const char* path) {
    std::string folder, name;
    if (!last_part(path, &folder, &name)) return "";
    if (folder.empty()) return name;
    std::string dir = host_path(folder.c_str());
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

bool host_regular(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

dfree dfree_from_bytes(unsigned long long bytes) {
    const unsigned long long cluster = 32768;
    unsigned long long n = bytes / cluster;
    if (n > 65535) n = 65535;
    return dfree{unsigned(n), unsigned(n), 512, 64};
}

int f_open(const char* path, int flags) {
    if (faulted(OP_OPEN)) return -1;
    std::string p = host_path(path);
    int oflags = (flags & F_RW) ? O_RDWR : O_RDONLY;
    if (flags & F_CREATE) oflags |= O_CREAT;
    if (flags & F_TRUNC) oflags |= O_TRUNC;
    if ((flags & F_CREATE) && (flags & F_EXCL)) oflags |= O_EXCL;
    if (flags & F_NOFOLLOW) oflags |= O_NOFOLLOW;
    // DOS opens files only: refuse directories and other kinds of entry.
    struct stat st;
    bool there = ((flags & F_NOFOLLOW) ? lstat(p.c_str(), &st) : stat(p.c_str(), &st)) == 0;
    if (there && !S_ISREG(st.st_mode)) {
        errno = EACCES;
        return -1;
    }
    if (there && (flags & F_RW) && hook_readonly(p)) {
        errno = EACCES;
        return -1;
    }
    int h = open(p.c_str(), oflags | O_CLOEXEC, 0666);
    if (h >= 0) hook_opened(h);
    if (h >= 0 && !there) path_cache_changed(p);
    return h;
}

int f_read(int h, void* buf, unsigned count) {
    if (faulted(OP_READ)) return -1;
    unsigned got = 0;
    while (got < count) {
        ssize_t n = read(h, static_cast<char*>(buf) + got, count - got);
        if (n < 0 && errno == EINTR) continue;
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
        ssize_t n = write(h, static_cast<const char*>(buf) + put, count - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return put ? int(put) : -1;
        put += unsigned(n);
    }
    return int(put);
}

long f_seek(int h, long offset, int whence) {
    int w = whence == F_SEEK_CUR ? SEEK_CUR : whence == F_SEEK_END ? SEEK_END : SEEK_SET;
    off_t r = lseek(h, off_t(offset), w);
    if (r < 0 || r > LONG_MAX) return -1;
    return long(r);
}

long f_tell(int h) { return f_seek(h, 0, F_SEEK_CUR); }

long f_length(int h) {
    struct stat st;
    if (fstat(h, &st) != 0) return -1;
    return long(st.st_size);
}

int f_chsize(int h, long size) {
    if (faulted(OP_SIZE)) return -1;
    return ftruncate(h, off_t(size)) == 0 ? 0 : -1;
}

int f_close(int h) {
    hook_closed(h);
    int r = close(h);
    if (faulted(OP_CLOSE)) return -1;
    return r == 0 ? 0 : -1;
}

int f_flush(int h) {
    if (faulted(OP_FLUSH)) return -1;
    return fsync(h) == 0 ? 0 : -1;
}

int f_exists(const char* path) {
    std::string p = host_path(path);
    struct stat st;
    return !p.empty() && stat(p.c_str(), &st) == 0;
}

int f_isfile(const char* path) { return host_regular(host_path(path)); }

int f_isdir(const char* path) {
    std::string p = host_path(path);
    struct stat st;
    return !p.empty() && stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int f_unlink(const char* path) {
    if (faulted(OP_UNLINK)) return -1;
    std::string p = host_path(path);
    // A file, or a symbolic link itself; never a folder.
    struct stat st;
    if (p.empty() || lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
    int r = unlink(p.c_str()) == 0 ? 0 : -1;
    path_cache_changed(p);
    return r;
}

int f_rename(const char* from, const char* to) {
    if (faulted(OP_RENAME)) return -1;
    std::string a = host_path(from), b = host_path(to);
    if (a.empty() || b.empty()) return -1;
    // link() refuses an existing target, so nothing is ever replaced; then
    // the old name goes. Directories cannot be linked: rename them only when
    // the target name is free.
    struct stat st;
    if (lstat(a.c_str(), &st) != 0) return -1;
    if (lstat(b.c_str(), &st) == 0) return -1;
    if (link(a.c_str(), b.c_str()) == 0) {
        unlink(a.c_str());
        path_cache_changed(a), path_cache_changed(b);
        return 0;
    }
    if (errno == EEXIST) return -1;
    int r = rename(a.c_str(), b.c_str()) == 0 ? 0 : -1;
    path_cache_changed(a), path_cache_changed(b);
    return r;
}

int f_replace(const char* from, const char* to) {
    if (faulted(OP_RENAME)) return -1;
    std::string a = host_path(from), b = host_path(to);
    if (a.empty() || b.empty() || rename(a.c_str(), b.c_str()) != 0) return -1;
    path_cache_changed(a), path_cache_changed(b);
    return 0;
}

int f_replace_exact(const char* from, const char* to) {
    if (faulted(OP_RENAME)) return -1;
    std::string a = host_path(from), b = exact_path(to);
    if (a.empty() || b.empty() || rename(a.c_str(), b.c_str()) != 0) return -1;
    path_cache_changed(a), path_cache_changed(b);
    return 0;
}

int f_syncdir(const char* path) {
    if (faulted(OP_SYNCDIR)) return -1;
    std::string p = host_path(path);
    int d = p.empty() ? -1 : open(p.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0) return -1;
    // A file system that cannot flush a folder has nothing more to give.
    int r = fsync(d) == 0 || errno == EINVAL || errno == EROFS ? 0 : -1;
    close(d);
    return r;
}

void f_writeout(int h) {
#ifdef SYNC_FILE_RANGE_WRITE
    sync_file_range(h, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    (void)h;
#endif
}

int f_info(const char* path, finfo* fi) {
    std::string p = host_path(path);
    struct stat st;
    if (p.empty() || lstat(p.c_str(), &st) != 0) return -1;
    fi->kind = S_ISLNK(st.st_mode) ? F_LINK : S_ISDIR(st.st_mode) ? F_DIR : S_ISREG(st.st_mode) ? F_FILE : F_OTHER;
    fi->size = (long long)st.st_size;
    // The drive's number in the high bits: a file on another drive is
    // another file.
    fi->id = (unsigned long long)st.st_ino ^ ((unsigned long long)st.st_dev << 48);
    fi->mtime = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    fi->atime = (long long)st.st_atim.tv_sec * 1000000000LL + st.st_atim.tv_nsec;
    fi->mode = unsigned(st.st_mode & 07777);
    return 0;
}

int f_setinfo(int h, const finfo* fi) {
    if (faulted(OP_SETINFO)) return -1;
    timespec t[2];
    t[0].tv_sec = time_t(fi->atime / 1000000000LL), t[0].tv_nsec = long(fi->atime % 1000000000LL);
    t[1].tv_sec = time_t(fi->mtime / 1000000000LL), t[1].tv_nsec = long(fi->mtime % 1000000000LL);
    return fchmod(h, mode_t(fi->mode & 07777)) == 0 && futimens(h, t) == 0 ? 0 : -1;
}

int f_link(const char* from, const char* to) {
    if (faulted(OP_LINK)) return -1;
    std::string a = host_path(from), b = exact_path(to);
    if (a.empty() || b.empty() || linkat(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), 0) != 0) return -1;
    path_cache_changed(b);
    return 0;
}

namespace {

int kind_of(const std::string& p) {
    struct stat st;
    if (p.empty() || lstat(p.c_str(), &st) != 0) return F_NONE;
    if (S_ISLNK(st.st_mode)) return F_LINK;
    if (S_ISDIR(st.st_mode)) return F_DIR;
    if (S_ISREG(st.st_mode)) return F_FILE;
    return F_OTHER;
}

}  // namespace

int f_kind(const char* path) { return kind_of(host_path(path)); }

int f_kindexact(const char* path) { return kind_of(exact_path(path)); }

namespace {

// Creates a new entry under a temporary name of this process's own in
// `dir` with `make` (host path -> handle or 0, -1 with errno); its
// DOS-style path into `path`. Whatever stands under a name already (a file
// a dead process of the same number left, a link someone planted) is left
// alone: another name is taken. The number to start from goes up with
// each call, so a batch of temporary files does not try every taken name.
template <class F>
int make_temp(const char* dir, char* path, int size, F make) {
    static int next = 0;
    std::string d = host_path(dir);
    if (d.empty() || size <= 0) return -1;
    for (int tries = 0; tries < 100; ++tries) {
        int k = next++ % 1000;
        std::string name = temp_spelling(static_cast<unsigned long>(getpid()), k);
        std::string shown = std::string(dir) + "\\" + name;
        if (int(shown.size()) >= size) return -1;
        std::string host = d + "/" + name;
        int h = make(host);
        if (h < 0 && errno == EEXIST) continue;
        if (h < 0) return -1;
        path_cache_changed(host);
        std::memcpy(path, shown.c_str(), shown.size() + 1);
        return h;
    }
    return -1;
}

}  // namespace

int f_opentemp(const char* dir, char* path, int size) {
    if (faulted(OP_TEMP)) return -1;
    std::string d = host_path(dir);
    if (!d.empty() && hook_readonly(d)) {   // a folder a test made read-only
        errno = EACCES;
        return -1;
    }
    int h = make_temp(dir, path, size, [](const std::string& host) {
        return open(host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    });
    if (h >= 0) hook_opened(h);
    return h;
}

int f_linktemp(const char* from, const char* dir, char* path, int size) {
    if (faulted(OP_LINK)) return -1;
    std::string a = host_path(from);
    if (a.empty()) return -1;
    return make_temp(dir, path, size, [&](const std::string& host) {
        return linkat(AT_FDCWD, a.c_str(), AT_FDCWD, host.c_str(), 0) == 0 ? 0 : -1;
    });
}

int f_lockdir(const char* path) {
    if (faulted(OP_LOCK)) return -1;
    std::string p = host_path(path);
    if (p.empty()) return -1;
    int h = open(p.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (h < 0) return -1;
    if (flock(h, LOCK_EX | LOCK_NB) != 0) {
        bool busy = errno == EWOULDBLOCK;
        close(h);
        return busy ? -2 : -1;
    }
    hook_opened(h);
    return h;
}

void f_unlockdir(int h) {
    if (h < 0) return;
    hook_closed(h);
    close(h);
}

int f_mkdir(const char* path) {
    if (faulted(OP_MKDIR)) return -1;
    std::string p = host_path(path);
    int r = !p.empty() && mkdir(p.c_str(), 0777) == 0 ? 0 : -1;
    path_cache_changed(p);
    return r;
}

int f_rmdir(const char* path) {
    if (faulted(OP_RMDIR)) return -1;
    std::string p = host_path(path);
    int r = !p.empty() && rmdir(p.c_str()) == 0 ? 0 : -1;
    path_cache_changed(p);
    return r;
}

int f_chdir(const char* path) {
    std::string p = host_path(path);
    return !p.empty() && chdir(p.c_str()) == 0 ? 0 : -1;
}

int f_getcwd(char* buf, int size) {
    if (size <= 0) return -1;
    return getcwd(buf, size_t(size)) ? 0 : -1;
}

int f_realname(const char* path, char* name, int size) {
    std::string p = host_path(path);
    struct stat st;
    if (p.empty() || size <= 0 || lstat(p.c_str(), &st) != 0) return -1;
    size_t slash = p.rfind('/');
    std::string base = slash == std::string::npos ? p : p.substr(slash + 1);
    if (int(base.size()) >= size) return -1;
    std::memcpy(name, base.c_str(), base.size() + 1);
    return 0;
}

void f_getdfree(const char* path, dfree* d) {
    if (hook_dfree(d)) return;
    std::string p = host_path(path);
    struct statvfs sv;
    if (p.empty() || statvfs(p.c_str(), &sv) != 0) {
        *d = dfree{0, 0, 0, 0xFFFF};
        return;
    }
    *d = dfree_from_bytes((unsigned long long)sv.f_bavail * sv.f_frsize);
}
