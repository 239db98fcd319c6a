// The map facts tool against the program's map information screen.
#include "maps_fixture.h"
#include "tools_run.h"

#include "lib/mapfacts.h"

#include <sstream>

namespace {

// Fixture built on Maps; mapfacts() runs mapfacts_main in the test process with "mapfacts" as
// argv[0].
class MapFacts : public Maps {
protected:
    tool_result mapfacts(std::vector<std::string> args) {
        args.insert(args.begin(), "mapfacts");
        return run_tool(mapfacts_main, args);
    }
};

// Splits text at newlines; getline drops each newline, and a final newline makes no empty last
// element.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

// A sprite in the form the crafted maps use as a player start, with the given low tag; the
// descriptions count low tag 1 as co-operative.
spr start(int16_t lotag) { return spr{1405, lotag, 0, 0}; }

// Crafted maps; "" as bytes: no such file.
struct crafted {
    // Description printed with each failure.
    const char* what;
    // File name under GAME, in the case the file is written with.
    const char* name;
    std::string bytes;
};

// Each map starts from one base description (x 1024, y -2048, angle 512, sector 1 of 2, 8 walls)
// and differs by one change, then is encoded with mapbytes.
std::vector<crafted> crafted_maps() {
    auto with = [](auto change) {
        mapdesc d;
        d.x = 1024, d.y = -2048, d.z = -1, d.ang = 512, d.sec = 1, d.sectors = 2, d.walls = 8;
        change(d);
        return mapbytes(d);
    };
    return {
        {"no player start", "PLAIN.MAP", with([](mapdesc& d) { d.list = {spr{5, 1, 0, 0}}; })},
        {"three starts, one co-operative, z -17", "three.map",
         with([](mapdesc& d) { d.z = -17, d.list = {start(0), start(1), spr{7, 0, 0, 0}, start(7)}; })},
        {"two co-operative starts, z 160", "B.MAP", with([](mapdesc& d) { d.z = 160, d.list = {start(1), start(1)}; })},
        {"one start with low tag 0", "C.MAP", with([](mapdesc& d) { d.list = {start(0)}; })},
        {"extremes", "E.MAP", with([](mapdesc& d) {
             // -2147483647 - 1 is the lowest 32-bit int, written this way because 2147483648 does
             // not fit an int literal; -32768 and 32767 are the 16-bit ends.
             d.version = -2147483647 - 1, d.x = 2147483647, d.y = -2147483647 - 1, d.z = -2147483647 - 1,
             d.ang = -32768, d.sec = 32767;
         })},
        {"ends inside the header", "SHORT.MAP", with([](mapdesc&) {}).substr(0, 10)},
        {"negative wall count", "NEGW.MAP", with([](mapdesc& d) { d.walls = -3, d.list = {start(1)}; })},
        {"more sprites announced than held", "BIGP.MAP", with([](mapdesc& d) {
             // The header announces 32767 sprites while only two follow.
             d.sprites = 32767, d.list = {start(1), start(0)};
         })},
        {"cannot be opened", "GONE.MAP", ""},
    };
}

// For every crafted map the information screen and the tool must print the same 13 rows; only the
// missing file makes the tool exit 1, and only it leaves text on standard error.
TEST_F(MapFacts, ToolAndInformationScreenAgree) {
    for (const crafted& c : crafted_maps()) {
        if (!c.bytes.empty()) game(c.name, c.bytes);
        // info must stop waiting for a key, with its screen drawn, before the rows are compared.
        ASSERT_EQ(run([&] { info(c.name); }).how, stop::waiting) << c.what;
        tool_result r = mapfacts({path("GAME/" + std::string(c.name))});
        EXPECT_EQ(r.code, c.bytes.empty() ? 1 : 0) << c.what;
        EXPECT_EQ(r.err.empty(), !c.bytes.empty()) << c.what << ": " << r.err;
        std::vector<std::string> rows = lines(r.out);
        // The tool prints all 13 rows even for a cut, broken or missing map.
        ASSERT_EQ(rows.size(), 13u) << c.what << "\n" << r.out;
        // Each printed line, label and value, is exactly the screen's row.
        for (int n = 0; n < 13; ++n)
            EXPECT_TRUE(drawn(virmem, 30, 58 + 8 * n, rows[size_t(n)], 3, align::left, GROUND)) << c.what << ": " << rows[size_t(n)];
    }
}

// The value of a printed row, as a JSON value.
std::string json_value(const std::string& row, bool text) {
    // Values start at column 20 of a row, after the label. A value made only of digits and minus
    // signs stays bare as a JSON number, and the name or anything else is quoted, so -17 stays -17
    // while N/A becomes "N/A".
    std::string v = row.substr(20);
    bool number = !v.empty() && v.find_first_not_of("-0123456789") == std::string::npos;
    return text || !number ? "\"" + v + "\"" : v;
}

// With --json each file gives one line holding one object, with the 13 keys in row order.
TEST_F(MapFacts, JsonLinesCarryTheSameFacts) {
    std::vector<std::string> args = {"--json"}, plain;
    for (const crafted& c : crafted_maps()) {
        if (!c.bytes.empty()) game(c.name, c.bytes);
        args.push_back(path("GAME/" + std::string(c.name)));
        plain.push_back(path("GAME/" + std::string(c.name)));
    }
    tool_result json = mapfacts(args), text = mapfacts(plain);
    // GONE.MAP cannot be opened, so both runs exit 1, yet both still report every file.
    EXPECT_EQ(json.code, 1);  // one file could not be opened
    EXPECT_EQ(text.code, 1);
    std::vector<std::string> objects = lines(json.out), rows = lines(text.out);
    ASSERT_EQ(objects.size(), crafted_maps().size());
    const char* keys[13] = {"name", "size", "version", "x", "y", "z", "angle",
                            "sector", "sectors", "walls", "sprites", "dm", "coop"};
    for (size_t m = 0; m < objects.size(); ++m) {
        std::string want = "{";
        for (int n = 0; n < 13; ++n)
            want += std::string(n ? "," : "") + "\"" + keys[n] + "\":" + json_value(rows[m * 14 + size_t(n)], n == 0);
        EXPECT_EQ(objects[m], want + "}");
    }
    // The map with no player start reports N/A for both start counts.
    EXPECT_NE(objects[0].find("\"dm\":\"N/A\",\"coop\":\"N/A\""), std::string::npos);
    // The last crafted map is the missing one, and its size is reported as -1.
    EXPECT_NE(objects.back().find("\"size\":-1,"), std::string::npos);
}

// Skipped on Windows; each name is written with a quote and a control byte, then with several byte
// sequences that are or are not valid UTF-8.
TEST_F(MapFacts, NamesAreEscapedInJson) {
    POSIX_ONLY("Windows forbids \" and control characters in file names");
    game("we\"ird\x01.map", mapbytes(mapdesc{}));
    tool_result r = mapfacts({"--json", path("GAME/we\"ird\x01.map")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("{\"name\":\"we\\\"ird\\u0001.map\",\"size\":", 0), 0u) << r.out;
    // Valid UTF-8 as it is; any other byte as \udcXX.
    const std::pair<std::string, std::string> names[] = {
        {"\xc3\xbf.map", "\xc3\xbf.map"},                  // a two-byte character
        {"\xe2\x82\xac\xf0\x9f\x98\x80.map", "\xe2\x82\xac\xf0\x9f\x98\x80.map"},
        {"\xff.map", "\\udcff.map"},                      // never in UTF-8
        {"\xc3.map", "\\udcc3.map"},                      // cut short
        {"\xc0\xaf.map", "\\udcc0\\udcaf.map"},          // overlong
        {"\xed\xa0\x80.map", "\\udced\\udca0\\udc80.map"},  // a surrogate
    };
    for (const auto& [name, json] : names) {
        game(name, mapbytes(mapdesc{}));
        r = mapfacts({"--json", path("GAME/" + name)});
        EXPECT_EQ(r.out.rfind("{\"name\":\"" + json + "\",", 0), 0u) << r.out;
    }
    tool_result help = mapfacts({"--help"});
    EXPECT_EQ(help.code, 0);
    // Giving no file argument is an error.
    EXPECT_NE(mapfacts({}).code, 0);
}

}  // namespace
