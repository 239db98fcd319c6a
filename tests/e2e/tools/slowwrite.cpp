// Preloaded into vexm: every write to a file directly in the folder
// SLOW_DIR (not in its subfolders) first waits SLOW_SECONDS, as on a slow
// disk. The first such write to each file appends a line to SLOW_LOG.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <limits.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
ino_t seen[256];
int seen_count = 0;
}  // namespace

extern "C" ssize_t write(int fd, const void* buf, size_t count) {
    using fn = ssize_t (*)(int, const void*, size_t);
    static fn real = reinterpret_cast<fn>(dlsym(RTLD_NEXT, "write"));
    const char* dir = std::getenv("SLOW_DIR");
    struct stat st;
    if (dir && fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        char link[64], path[PATH_MAX];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        ssize_t n = readlink(link, path, sizeof path - 1);
        if (n > 0) {
            path[n] = 0;
            std::string p = path;
            size_t cut = p.rfind('/');
            if (cut != std::string::npos && p.substr(0, cut) == dir) {
                bool fresh = true;
                for (int i = 0; i < seen_count; ++i) fresh = fresh && seen[i] != st.st_ino;
                if (fresh && seen_count < 256) {
                    seen[seen_count++] = st.st_ino;
                    if (const char* log = std::getenv("SLOW_LOG"))
                        if (FILE* f = std::fopen(log, "a")) {
                            std::fprintf(f, "%s\n", p.c_str() + cut + 1);
                            std::fclose(f);
                        }
                }
                usleep(useconds_t(std::atof(std::getenv("SLOW_SECONDS") ? std::getenv("SLOW_SECONDS") : "0.4") * 1e6));
            }
        }
    }
    return real(fd, buf, count);
}
