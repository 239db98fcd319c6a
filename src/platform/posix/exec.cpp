// Starting the game in the program's place: no shell, no PATH search. A DOS
// copy of the game, which the host cannot run, is started through DOSBox
// when DOSBox is installed.
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/posix/dosbox.h"
#include "platform/posix/paths.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void dosbox_exec(const std::string& path, const char* const* argv) {
    if (!dos_program(path)) return;
    std::string dosbox = dosbox_find(std::getenv("PATH"));
    if (dosbox.empty()) return;  // no DOSBox: the start fails silently, as without the fallback

    std::string prog = path.substr(path.rfind('/') + 1);
    std::vector<std::string> words;
    int bad = dosbox_command(prog, argv, &words);
    if (bad >= 0) {
        std::string word = bad == 0 ? prog : argv[bad];
        bool map = bad > 0 && std::strcmp(argv[bad - 1], "map") == 0;
        std::fprintf(stderr,
                     "vexm: %s was not started through DOSBox: the %s \"%s\" is not a plain DOS file "
                     "name (1 to 8 letters, digits or ! # $ & ' ( ) - @ ^ _ ` { } ~, then at most a "
                     "point and 1 to 3 more)\n",
                     printable(prog).c_str(), map ? "map name" : "word", printable(word).c_str());
        return;
    }
    std::vector<const char*> args;
    for (const std::string& w : words) args.push_back(w.c_str());
    args.push_back(nullptr);
    backend_exec(dosbox.c_str(), args.data());
}

}  // namespace

void prog_exec(const char* prog, const char* const* argv) {
    // The program file is looked up in the current directory only.
    std::string name = prog;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return;
    std::string path = host_path(name.c_str());
    if (path.find('/') == std::string::npos) path = "./" + path;
    backend_exec(path.c_str(), argv);
    // The host could not run it.
    dosbox_exec(path, argv);
}
