// The program's folders on the headless platform: whatever a test names
// (none at first), and where F12 would save screenshots.
#include "platform/platform.h"
#include "platform/testing.h"

#include <string>

namespace {
std::string own, user, shots;
}  // namespace

void headless_folders(const char* own_folder, const char* user_folder) {
    own = own_folder ? own_folder : "";
    user = user_folder ? user_folder : "";
    shots.clear();
}
const std::string& headless_shotfolder() { return shots; }

const char* prog_ownfolder() { return own.c_str(); }
const char* prog_userfolder() { return user.c_str(); }
void prog_shotfolder(const char* dir) { shots = dir; }
