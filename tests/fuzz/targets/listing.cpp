// The map listing and one browser page, from a folder whose file names come
// from the input: names are separated by line feeds; each is any bytes a
// Linux folder allows (no "/", no zero byte, at most 255 of them).
#include "fuzz.h"

#include "maps/maps.h"
#include "platform/testing.h"
#include "state/state.h"

#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

int fuzz_listing(const uint8_t* data, size_t size) {
    fuzz_begin();
    mkdir("DUKE3D", 0777);
    fuzz_write_art();
    std::string name;
    int made = 0;
    for (size_t i = 0; i <= size && made < 600; ++i) {
        if (i < size && data[i] != '\n') {
            if (data[i] != '/' && data[i] != 0) name += char(data[i]);
            continue;
        }
        if (!name.empty() && name != "." && name != ".." && name.size() <= 255) {
            int h = open(("DUKE3D/" + name).c_str(), O_WRONLY | O_CREAT, 0644);
            if (h >= 0) close(h);
            ++made;
        }
        name.clear();
    }
    std::strcpy(dukedir, "DUKE3D");
    // A page is drawn, then the pointer walks it and turns the page.
    fuzz_run([] {
        for (int scan : {80, 77, 80, 81, 72, 75, 73}) headless_ext(scan);
        headless_key(27);
        user_level();
    });
    return 0;
}
