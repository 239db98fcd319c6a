// The map information reader and screen on any map file.
#include "fuzz.h"

#include "maps/mapinfo.h"
#include "maps/maps.h"
#include "state/state.h"

#include <cstring>
#include <sys/stat.h>

int fuzz_mapinfo(const uint8_t* data, size_t size) {
    fuzz_begin();
    mkdir("DUKE3D", 0777);
    fuzz_write("DUKE3D/FUZZ.MAP", data, size);
    fuzz_write_art();
    std::strcpy(dukedir, "DUKE3D");
    fuzz_run([] {
        mapfacts m;
        mapinfo("DUKE3D/FUZZ.MAP", &m);
        if (m.size < 0 || m.dm < 1 || m.coop < 1) __builtin_trap();
        info("FUZZ.MAP");
    });
    return 0;
}
