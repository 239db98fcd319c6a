// The managed names.
#include "install/install.h"
#include "platform/platform.h"

#include <cstring>

const char* const gamescripts[3] = {"defs.con", "game.con", "user.con"};

const char* const episodefiles[36] = {
    "e1l1.map",     "e1l2.map",     "e1l3.map",     "e1l4.map",     "e1l5.map",     "e1l6.map",
    "e1l7.map",     "vexm1.mid",    "vexm2.mid",    "vexm3.mid",    "vexm4.mid",    "vexm5.mid",
    "vexm6.mid",    "vexm7.mid",    "tiles000.art", "tiles001.art", "tiles002.art", "tiles003.art",
    "tiles004.art", "tiles005.art", "tiles006.art", "tiles007.art", "tiles008.art", "tiles009.art",
    "tiles010.art", "tiles011.art", "tiles012.art", "tiles013.art", "tiles014.art", "tiles015.art",
    "vexmdefs.con", "vexmgame.con", "vexmuser.con", "vexpdefs.con", "vexpgame.con", "vexpuser.con",
};

// Each set's names are also the last six of episodefiles, so episode_name and managed_name accept
// them.
const char* const scriptsets[2][3] = {
    {"vexmdefs.con", "vexmgame.con", "vexmuser.con"},
    {"vexpdefs.con", "vexpgame.con", "vexpuser.con"},
};

// Characters are compared after ascii_lower until either string ends; the names match only if both
// end together, so "game" and "game.con" differ while "GAME.Con" and "game.con" match.
bool same_name(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (ascii_lower(*a) != ascii_lower(*b)) return false;
    return *a == *b;
}

bool episode_name(const char* name) {
    for (const char* n : episodefiles)
        if (same_name(n, name)) return true;
    return false;
}

bool managed_name(const char* name) {
    // Every managed name is 8, 9 or 12 characters long: most of a crowded
    // folder's names stop here.
    size_t len = std::strlen(name);
    if (len != 8 && len != 9 && len != 12) return false;
    for (const char* n : gamescripts)
        if (same_name(n, name)) return true;
    // If it is not a game script, the answer is whether it is one of the 36 episode names.
    return episode_name(name);
}
