// The program's folders on the desktop: its own, as SDL finds it for this
// host, and the per-user folder (platform/userfolder.cpp).
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sdl/sdl.h"

#include <string>

namespace {
// SDL gives each path in memory of its own; it is kept for the whole run.
std::string sdl_path(char* got) {
    std::string s = got ? got : "";
    SDL_free(got);
    return s;
}
}  // namespace

const char* prog_ownfolder() {
    static const std::string own = sdl_path(SDL_GetBasePath());
    return own.c_str();
}

const char* prog_userfolder() {
    static const std::string user = userfolder_make();
    return user.c_str();
}

void prog_shotfolder(const char* dir) { shot_setdir(dir); }
