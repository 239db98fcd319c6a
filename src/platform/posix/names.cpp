// Host paths taken exactly as written: the screenshots' files, the path
// helpers of the contract (with the program's own name and paths as the
// messages write them), and file identities for the test build.
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/posix/paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

bool host_exists(const char* path) {
    struct stat st;
    return lstat(path, &st) == 0;
}

int host_rename_new(const char* from, const char* to) {
    // link() refuses a name that is taken; then the old name goes.
    if (link(from, to) == 0) {
        unlink(from);
        return 0;
    }
    if (errno == EEXIST) return -1;
    // A file system without hard links: a plain rename, the name having just
    // been found free.
    if (host_exists(to)) {
        errno = EEXIST;
        return -1;
    }
    return rename(from, to) == 0 ? 0 : -1;
}

int host_remove(const char* path) { return unlink(path); }

int host_pid() { return int(getpid()); }

bool host_identify(const char* path, host_file_id* id) {
    struct stat st;
    if (!path || stat(host_path(path).c_str(), &st) != 0) return false;
    *id = host_file_id{uint64_t(st.st_dev), uint64_t(st.st_ino)};
    return true;
}

void host_close(int handle) { close(handle); }

const char* f_basename(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

int f_isabsolute(const char* path) { return path[0] == '/'; }

const char* prog_name() { return "vexm"; }

const char* prog_showpath(const char* path, char* out, int size) {
    if (size <= 0) return out;
    int n = 0;
    for (; path[n] && n < size - 1; ++n) out[n] = path[n] == '\\' ? '/' : path[n];
    out[n] = 0;
    return out;
}
