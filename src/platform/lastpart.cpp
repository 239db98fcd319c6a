// Where the exact-name services (a rename to an exact name, an exact
// lookup) cut a path, on every host.
#include "platform/lastpart.h"

bool last_part(const char* path, std::string* dir, std::string* name) {
    std::string t = path ? path : "";
    size_t cut = t.find_last_of("/\\");
    *dir = cut == std::string::npos ? "" : t.substr(0, cut + 1);
    *name = cut == std::string::npos ? t : t.substr(cut + 1);
    return !name->empty() && *name != "." && *name != "..";
}
