/*
 * Prints, for each map named on the command line, the facts that mapinfo fills in: either as
 * labelled lines or, with --json, as one JSON object per map. A JSON name goes through
 * json_string, which keeps valid UTF-8 (tested by utf8_length) and escapes every other byte. A
 * start count carries a flag that turns it into "N/A".
 */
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
    "        N/A as a string. A name is written as UTF-8; a byte of it that is not\n"
    "        part of valid UTF-8 is written as \\udcXX, XX being its value in hex.\n"
    "\n"
    "A file that cannot be opened shows what the screen shows for it (size -1),\n"
    "draws a message and makes the exit code 1.\n";

// The length of the valid UTF-8 sequence at `p` (n bytes left), or 0.
int utf8_length(const unsigned char* p, size_t n) {
    // The lead byte sets the length: F0–F4 give 4, E0–EF give 3, C2–DF give 2; ASCII, continuation
    // bytes and C0–C1 give 0.
    unsigned c = p[0];
    int len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
    // Also rejects F5–FF, which reach here with length 3, and a sequence that would run past the
    // end of the text.
    if (c >= 0xF5 || len == 0 || size_t(len) > n) return 0;
    for (int k = 1; k < len; ++k)
        if ((p[k] & 0xC0) != 0x80) return 0;
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    if (c == 0xE0 && p[1] < 0xA0) return 0;
    // Examples of what these lines reject: E0 80 80 is an overlong form, ED A0 80 encodes U+D800,
    // and F4 90 80 80 lies beyond U+10FFFF.
    if (c == 0xED && p[1] >= 0xA0) return 0;
    if (c == 0xF0 && p[1] < 0x90) return 0;
    if (c == 0xF4 && p[1] >= 0x90) return 0;
    return len;
}

// `text` as a JSON string: quotes, backslashes and control characters
// escaped, valid UTF-8 as it is, and each byte that is not part of valid
// UTF-8 as \udcXX (XX its value), as Python's "surrogateescape" writes it.
std::string json_string(const std::string& text) {
    std::string s = "\"";
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    // Advances by one byte, or by the whole length of a valid multi-byte sequence.
    for (size_t i = 0; i < text.size();) {
        unsigned char c = p[i];
        char hex[8];
        if (c == '"' || c == '\\') {
            s += '\\';
            s += char(c);
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            std::snprintf(hex, sizeof hex, "\\u%04x", c);
            s += hex;
            ++i;
        } else if (c < 0x80) {
            s += char(c);
            ++i;
        } else if (int len = utf8_length(p + i, text.size() - i)) {
            s.append(text, i, size_t(len));
            i += size_t(len);
        } else {
            std::snprintf(hex, sizeof hex, "\\udc%02x", c);
            s += hex;
            ++i;
        }
    }
    return s + "\"";
}

// "N/A" becomes a JSON string; otherwise the count is a JSON number.
std::string count_json(int16_t count, bool na) { return na ? "\"N/A\"" : std::to_string(count); }

void print_text(const mapfacts& m) {
    char dm[16], coop[16];
    // counttext writes the count's screen text into each 16-byte buffer.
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

// size is already long and goes straight to %ld; the other wide fields are cast to long to match.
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
    // --json is recognised only as the first argument.
    if (argc > 1 && std::strcmp(argv[1], "--json") == 0) {
        json = true;
        first = 2;
    }
    // With no map named, prints the usage to stderr and exits with 2.
    if (first >= argc) {
        std::fputs(usage_text, stderr);
        return 2;
    }
    int code = 0;
    for (int k = first; k < argc; ++k) {
        mapfacts m;
        // The facts are printed even when mapinfo fails, so each argument still gives one record;
        // the failure only sets exit code 1.
        if (mapinfo(argv[k], &m) != 0) {
            std::fprintf(stderr, "mapfacts: cannot open %s\n", quoted(argv[k]).c_str());
            code = 1;
        }
        if (json) {
            print_json(m);
        } else {
            // A blank line separates consecutive text blocks.
            if (k > first) std::printf("\n");
            print_text(m);
        }
    }
    return code;
}
