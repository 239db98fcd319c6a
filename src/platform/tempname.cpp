// The names the temporary files of this program have, on every host.
#include "platform/tempname.h"
#include "platform/platform.h"

#include <cstring>

bool f_istemp(const char* name) {
    if (std::strncmp(name, "vexm-", 5) != 0) return false;
    const char* p = name + 5;
    // At most two digit runs, the process number and then k after a dash; each needs 1 to 19
    // digits, so "vexm-.tmp" and "vexm-7-.tmp" fail.
    for (int part = 0; part < 2; ++part) {
        const char* start = p;
        while (*p >= '0' && *p <= '9') ++p;
        if (p == start || p - start > 19) return false;
        if (part == 0 && *p == '-') {
            ++p;
            continue;
        }
        break;
    }
    // The rest must be exactly ".tmp" in that case: "vexm-7-3.tmp" passes, "vexm-7.TMP" does not.
    return std::strcmp(p, ".tmp") == 0;
}

std::string temp_spelling(unsigned long process, int k) {
    return "vexm-" + std::to_string(process) + (k ? "-" + std::to_string(k) : "") + ".tmp";
}
