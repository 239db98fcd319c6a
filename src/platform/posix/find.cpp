// The folder searches of a POSIX host: the files of a folder, and the
// entries of the names asked for.
#include "platform/platform.h"
#include "platform/hooks.h"
#include "platform/posix/paths.h"
#include "platform/host.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <string>
#include <vector>

int host_eachfile(const std::string& dir, void (*fn)(const char* name, void* ctx), void* ctx) {
    std::string host = dir.empty() ? "." : host_path(dir.c_str());
    if (host == "") host = "/";
    DIR* d = opendir(host.c_str());
    if (!d) return -2;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;  // hidden, and the . and .. entries
        // The entry's type as the folder gives it; links and file systems
        // that do not tell are asked.
        if (e->d_type != DT_REG) {
            std::string full = host;
            full.append("/").append(e->d_name);
            if (!host_regular(full)) continue;
        }
        fn(e->d_name, ctx);
    }
    closedir(d);
    return 0;
}

int f_eachof(const char* dir, const char* const names[], int n, void (*fn)(const char* name, void* ctx),
             void* ctx) {
    if (hook_fault(OP_LIST)) return -1;
    return path_each_of(dir && *dir ? host_path(dir) : "", names, n, fn, ctx);
}
