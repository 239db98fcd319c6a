// The displays of a POSIX desktop are the ones its environment names.
#include "platform/host.h"

#include <cstdlib>

const char* host_video_drivers(std::string* name, std::string* why) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    bool has_x11 = x11 && *x11, has_wayland = wayland && *wayland;
    *name = has_x11 ? x11 : "";
    // Without one SDL would quietly fall back to drawing nowhere: only the
    // drivers of the displays named are tried.
    if (!has_x11 && !has_wayland) {
        *why = "no display (DISPLAY is not set)";
        return nullptr;
    }
    return has_x11 && has_wayland ? "x11,wayland" : has_x11 ? "x11" : "wayland";
}
