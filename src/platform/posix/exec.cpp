// Starting another program in this one's place.
#include "platform/backend.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/posix/paths.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

const char* prog_exec(const char* dir, const char* prog, const char* const* argv) {
    static std::string why;
    int back = open_here();
    if (back < 0) return (why = "the current folder cannot be kept").c_str();
    if (f_chdir(dir) != 0) {
        close(back);
        return (why = "its folder cannot be entered").c_str();
    }
    // A path found on the host (an absolute one from PATH) is taken as it
    // is, even when a folder's name holds a "\"; anything else is looked up.
    struct stat st;
    std::string path = stat(prog, &st) == 0 ? std::string(prog) : host_path(prog);
    if (path.find('/') == std::string::npos) path = "./" + path;
    if (stat(path.c_str(), &st) != 0) {
        why = "not found";
    } else if (!host_regular(path)) {
        why = "not a file";
    } else {
        backend_exec(path.c_str(), argv);
        why = std::strerror(errno);
    }
    if (fchdir(back) != 0) why += ", and the way back to the current folder is lost";
    close(back);
    return why.c_str();
}

void host_exec(const char* path, const char* const* argv) { execv(path, const_cast<char* const*>(argv)); }

bool host_runnable(const char* path) { return access(path, X_OK) == 0; }
