// The install-state reader on any vexm.kif, then every path the screens
// build from the Duke directory it yields, and the main menu that shows it.
#include "fuzz.h"

#include "state/paths.h"
#include "shell/shell.h"
#include "state/state.h"

#include <cstring>

int fuzz_kif(const uint8_t* data, size_t size) {
    fuzz_begin();
    fuzz_write("vexm.kif", data, size);
    fuzz_write_art();
    fuzz_run([] {
        getdukedir();
        char path[400];
        for (const char* name : {"*.map", "duke3d.exe", "vexm_bu", "vexm_bu\\tiles015.art", "E1L1.MAP"})
            dukepath(path, name);
        if (std::memchr(dukedir, 0, sizeof dukedir) == nullptr) __builtin_trap();
        main_menu();
    });
    return 0;
}
