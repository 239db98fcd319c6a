// Listing the Duke directory's maps into the map name list.
#include "maps_fixture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Checks getcurrfilelist, which fills filelist from a DOS-style pattern over a folder and sets
// vexmoor::index to the count. Only regular files that are not hidden and end in .map, in any
// case, are listed. Names appear as the disk spells them, ordered ignoring case, and at most 500
// are kept.
class MapList : public Maps {};

void expect_list(const std::vector<std::string>& want, const std::string& what) {
    // All 500 slots are checked: past the count each name must read "#", so no entry beyond the
    // count stays filled.
    ASSERT_EQ(vexmoor::index, int(want.size())) << what;
    for (int n = 0; n < 500; ++n)
        ASSERT_EQ(std::string(filelist[n].name), n < int(want.size()) ? want[size_t(n)] : std::string("#")) << what << ", entry " << n;
}

TEST_F(MapList, FolderContentsToNames) {
    const std::string longest = std::string(251, 'l') + ".map";  // 255 characters
    struct one {
        const char* what;
        std::vector<std::string> files, dirs;
        std::vector<std::string> want;
    };
    // readme.txt, e1l1.map.bak, map and xmap lack a final ".map" and are left out.
    const one cases[] = {
        {"empty folder", {}, {}, {}},
        {"names as the host gives them, ordered ignoring case",
         {"b.MAP", "A.map", "c.Map", "readme.txt", "e1l1.map.bak", "map", "xmap"}, {}, {"A.map", "b.MAP", "c.Map"}},
        {"directories and hidden files are not listed", {"ok.map", ".hidden.map", ".map"}, {"SUB.MAP", "more.map"}, {"ok.map"}},
        {"long names are kept whole",
         {"the_long_road_across_the_moor.map", longest, "E1L1.MAP"}, {},
         {"E1L1.MAP", longest, "the_long_road_across_the_moor.map"}},
    };
    for (const one& c : cases) {
        fs::remove_all(path("GAME"));
        fs::create_directory(path("GAME"));
        for (const auto& f : c.files) game(f);
        for (const auto& d : c.dirs) fs::create_directory(path("GAME/" + d));
        // The pattern uses a DOS separator and a lower-case extension, yet it matches names in any
        // case.
        getcurrfilelist("GAME\\*.map");
        expect_list(c.want, c.what);
    }
    // A folder that does not exist gives an empty list with count 0.
    getcurrfilelist("NOWHERE\\*.map");
    expect_list({}, "missing folder");
}

TEST_F(MapList, MoreThan500ListsTheFirst500) {
    // M001.MAP to M503.MAP, of which only M001 to M500 fit.
    maps(503);
    getcurrfilelist("GAME\\*.MAP");
    std::vector<std::string> want;
    for (int i = 1; i <= 500; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "M%03d.MAP", i);
        want.push_back(name);
    }
    expect_list(want, "503 maps");
}

// The first 500 in name order are chosen while the folder is read, whatever
// order the folder holds them in: names that differ only in case stand
// together, the first in byte order first.
TEST_F(MapList, TheFirst500WhateverTheFolderOrder) {
    POSIX_ONLY("Windows forbids names differing only in case");
    fs::create_directory(path("GAME"));
    std::vector<std::string> all;
    for (int i = 0; i < 1200; ++i) {
        // 7919 shares no factor with 1200, so k takes each value 0..1199 once. k % 400 gives the
        // number and the band of k picks .map, .MAP or .Map, so all 1200 names differ.
        int k = (i * 7919) % 1200;  // a scattered order of creation
        std::string n = "m" + std::to_string(k % 400) + (k < 400 ? ".map" : k < 800 ? ".MAP" : ".Map");
        if (k % 3 == 0) n[0] = 'M';
        game(n);
        all.push_back(n);
    }
    std::sort(all.begin(), all.end(), [](const std::string& a, const std::string& b) {
        std::string la = a, lb = b;
        for (char& c : la) c = char(std::tolower(c));
        for (char& c : lb) c = char(std::tolower(c));
        // This sort ignores case and breaks ties in byte order, as the list must, so its first 500
        // are the expected entries.
        return la != lb ? la < lb : a < b;
    });
    all.resize(500);
    getcurrfilelist("GAME\\*.map");
    expect_list(all, "1200 maps in scattered order");
}

}  // namespace
