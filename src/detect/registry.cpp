// The places the Windows registry names: the uninstall entries Steam writes
// for each game, GOG's and ZOOM Platform's own keys, each read in the
// registry's 64-bit and 32-bit views; then the folders the DOS game's own
// installer suggested.
#include "detect/detect.h"

#include "platform/platform.h"

#include <algorithm>

namespace {

#define UNINSTALL "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"

struct entry {
    const char* key;
    const char* name;
    const char* inside;  // the game's folder inside the one named, or null
};

const entry entries[] = {
    {UNINSTALL "Steam App 434050", "InstallLocation", nullptr},          // World Tour
    {UNINSTALL "Steam App 225140", "InstallLocation", "gameroot"},       // Megaton Edition
    {UNINSTALL "Steam App 359850", "InstallLocation", "Duke Nukem 3D"},  // 3D Realms Anthology
    {"SOFTWARE\\GOG.com\\Games\\1207658730", "path", nullptr},
    {"SOFTWARE\\GOG.com\\GOGDUKE3D", "PATH", nullptr},
    {"SOFTWARE\\ZOOM PLATFORM\\Duke Nukem 3D - Atomic Edition", "InstallPath", nullptr},
};

const char* const fixed[] = {"C:\\DUKE3D", "C:\\GAMES\\DUKE3D"};

// A folder on a drive ("X:\...") or a share ("\\server\..."); anything
// else would be looked for from wherever vexm was started.
bool full(const char* v) {
    bool drive = v[0] != 0 && v[1] == ':' && (v[2] == '\\' || v[2] == '/');
    return drive || (v[0] == '\\' && v[1] == '\\' && v[2] != 0);
}

}  // namespace

std::vector<std::string> registry_places(reg_reader reg) {
    std::vector<std::string> v;
    for (const entry& e : entries)
        for (int view : {REG_64, REG_32}) {
            char value[F_MAXPATH];
            int r = reg(e.key, e.name, view, value, sizeof value);
            if (r == REG_NONE) return {};
            if (r != 0 || !full(value)) continue;
            std::string place = value;
            while (place.size() > 3 && (place.back() == '\\' || place.back() == '/')) place.pop_back();
            if (e.inside) place += std::string(place.back() == '\\' ? "" : "\\") + e.inside;
            if (std::find(v.begin(), v.end(), place) == v.end()) v.push_back(place);
        }
    for (const char* f : fixed) v.push_back(f);
    return v;
}
