#include "mapfacts.h"

#include "maps/mapinfo.h"
#include "toolkit.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* const usage_text =
    "usage: mapfacts [--json] MAP...\n"
    "\n"
    "Prints, for each map file, the 13 facts of the program's map information\n"
    "screen: name, size, version, start position (x, y, z / 16), angle and\n"
    "sector, the numbers of sectors, walls and sprites, and the deathmatch and\n"
    "co-operative start counts as shown (the starts found plus one, or N/A).\n"
    "\n"
    "--json  one JSON object a line with the keys name, size, version, x, y, z,\n"
    "        angle, sector, sectors, walls, sprites, dm, coop; numbers as numbers,\n"
    "        N/A as a string.\n"
    "\n"
    "A file that cannot be opened shows what the screen shows for it (size -1),\n"
    "draws a message and makes the exit code 1.\n";

// `text` as a JSON string: quotes, backslashes and control characters
// escaped, and a byte outside ASCII as the character of that code, so the
// line is valid UTF-8 whatever the file's name holds.
std::string json_string(const std::string& text) {
    std::string s = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            s += '\\';
            s += char(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04x", c);
            s += hex;
        } else {
            s += char(c);
        }
    }
    return s + "\"";
}

std::string count_json(int16_t count, bool na) { return na ? "\"N/A\"" : std::to_string(count); }

void print_text(const mapfacts& m) {
    char dm[16], coop[16];
    counttext(m.dm, m.dm_na, dm, sizeof dm);
    counttext(m.coop, m.coop_na, coop, sizeof coop);
    std::printf("MAP NAME          = %s\n", m.name);
    std::printf("MAP SIZE          = %ld\n", m.size);
    std::printf("MAP VERSION       = %ld\n", long(m.version));
    std::printf("STARTING X-POS    = %ld\n", long(m.x));
    std::printf("STARTING Y-POS    = %ld\n", long(m.y));
    std::printf("STARTING Z-POS    = %ld\n", long(m.z));
    std::printf("STARTING ANGLE    = %d\n", m.ang);
    std::printf("STARTING SECTOR   = %d\n", m.sec);
    std::printf("NO. OF SECTORS    = %d\n", m.sectors);
    std::printf("NO. OF WALLS      = %d\n", m.walls);
    std::printf("NO. OF SPRITES    = %d\n", m.sprites);
    std::printf("DM START POINTS   = %s\n", dm);
    std::printf("COOP START POINTS = %s\n", coop);
}

void print_json(const mapfacts& m) {
    std::printf(
        "{\"name\":%s,\"size\":%ld,\"version\":%ld,\"x\":%ld,\"y\":%ld,\"z\":%ld,\"angle\":%d,\"sector\":%d,"
        "\"sectors\":%d,\"walls\":%d,\"sprites\":%d,\"dm\":%s,\"coop\":%s}\n",
        json_string(m.name).c_str(), m.size, long(m.version), long(m.x), long(m.y), long(m.z), m.ang, m.sec,
        m.sectors, m.walls, m.sprites, count_json(m.dm, m.dm_na).c_str(), count_json(m.coop, m.coop_na).c_str());
}

}  // namespace

int mapfacts_main(int argc, char** argv) {
    if (wants_help(argc, argv)) {
        std::fputs(usage_text, stdout);
        return 0;
    }
    bool json = false;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--json") == 0) {
        json = true;
        first = 2;
    }
    if (first >= argc) {
        std::fputs(usage_text, stderr);
        return 2;
    }
    int code = 0;
    for (int k = first; k < argc; ++k) {
        mapfacts m;
        if (mapinfo(argv[k], &m) != 0) {
            std::fprintf(stderr, "mapfacts: cannot open %s\n", quoted(argv[k]).c_str());
            code = 1;
        }
        if (json) {
            print_json(m);
        } else {
            if (k > first) std::printf("\n");
            print_text(m);
        }
    }
    return code;
}
