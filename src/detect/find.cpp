// The first place that holds the game, and what start-up does with it.
#include "detect/detect.h"

#include "platform/platform.h"
#include "state/state.h"

#include <cstdio>

// Finds the first listed place that is fit and holds the game, gives it the case of the entries on
// disk, and makes it the Duke directory at start-up. own_case rebuilds the path one part at a
// time, keeping each separator as written.
std::string own_case(const std::string& path) {
    std::string out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        bool drive = start == 0 && part.size() == 2 && part[1] == ':';
        // Empty parts, dots and a leading drive such as C: pass through; a part f_realname cannot
        // resolve stays as given.
        if (!part.empty() && part != "." && part != ".." && !drive) {
            char name[256];
            if (f_realname((out + part).c_str(), name, sizeof name) == 0) part = name;
        }
        out += part;
        if (end == path.size()) break;
        out += path[end];
        start = end + 1;
    }
    return out;
}

std::string find_game() {
    for (const std::string& place : game_places())
        if (!dukedir_unfit(place.c_str()) && game_in(place.c_str()) == GAME_IN) return own_case(place);
    return "";
}

void detect_dukedir() {
    std::string found = find_game();
    if (found.empty() || dukedir_unfit(found.c_str())) return;
    std::snprintf(dukedir, sizeof dukedir, "%s", found.c_str());
    trydukedir(inst_stat, dukedir);
}
