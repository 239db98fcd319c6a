// Starting the game in the program's place: no shell, no PATH search.
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/posix/paths.h"

#include <string>

void prog_exec(const char* prog, const char* const* argv) {
    // The program file is looked up in the current directory only.
    std::string name = prog;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return;
    std::string path = host_path(name.c_str());
    if (path.find('/') == std::string::npos) path = "./" + path;
    backend_exec(path.c_str(), argv);
}
