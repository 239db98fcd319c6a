// Whether a folder holds the game: the one rule that the directory screen,
// the command line, detection, the map information screen and the start of
// the game all follow.
#include "platform/platform.h"
#include "state/state.h"

#include <string>

namespace {

std::string inside(const char* dir, const char* name) { return std::string(dir) + "\\" + name; }

}  // namespace

int eduke32_find(const char* dir, char* path, int size) {
    if (prog_find(dir, eduke32_name, path, size) == 0) return 0;
    return prog_find(nullptr, eduke32_name, path, size);
}

int game_in(const char* path) {
    if (f_savecwd() != 0) return NO_FOLDER;   // no way back: do not leave
    if (f_chdir(path) != 0) {
        f_restorecwd();
        return NO_FOLDER;
    }
    bool found = game_here(".");
    f_restorecwd();
    return found ? GAME_IN : NO_GAME;
}

bool game_here(const char* dir) {
    // Names are looked up ignoring case; a folder called duke3d.exe is not the game.
    if (f_isfile(inside(dir, game_exe).c_str())) return true;
    char port[PROGPATH];
    return f_isfile(inside(dir, game_grp).c_str()) && eduke32_find(dir, port, sizeof port) == 0;
}
