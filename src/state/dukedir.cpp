// Whether a game folder is known.
#include "state/state.h"

#include <cstring>

bool dukedir_known() {
    return dukedir[0] != 0 && std::strncmp(dukedir, not_specified, sizeof dukedir) != 0;
}
