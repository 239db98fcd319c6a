// Windows has a display of its own: SDL chooses its driver.
#include "platform/host.h"

const char* host_video_drivers(std::string* name, std::string* why) {
    name->clear();
    why->clear();
    return "";
}
