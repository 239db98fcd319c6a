// Starting another program in this one's place, and telling the user why the
// program ends without doing what was asked.
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/posix/paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

const char* prog_exec(const char* dir, const char* prog, const char* const* argv) {
    static std::string why;
#ifdef O_PATH
    int back = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
#else
    int back = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#endif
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
    } else if (!S_ISREG(st.st_mode)) {
        why = "not a file";
    } else {
        backend_exec(path.c_str(), argv);
        why = std::strerror(errno);
    }
    if (fchdir(back) != 0) why += ", and the way back to the current folder is lost";
    close(back);
    return why.c_str();
}

void prog_report(const char* text) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
    backend_alert(text, 2);
}
