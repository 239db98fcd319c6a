// The map browser: pages, the count, the pointer, the keys.
#include "maps_fixture.h"

#include "shell/shell.h"
#include "state/state.h"

#include <cstring>
#include <deque>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class MapBrowser : public Maps {
protected:
    void browse(const std::string& k) {
        keys(k);
        ASSERT_EQ(run(user_level).how, stop::waiting);
    }
    // No name and no pointer drawn anywhere in the grid.
    bool grid_empty() const {
        for (int y = 38; y < 160; ++y)
            for (int x = 0; x < 320; ++x)
                if (vpix(x, y) == 3 || pix(x, y) == 4) return false;
        return true;
    }
};

TEST_F(MapBrowser, PageCountAndCountText) {
    struct one {
        int maps, pages;
        int count_x;
        const char* count;
    };
    const one cases[] = {
        {0, 1, 0, nullptr},   {1, 1, 140, "1 MAP FOUND"},    {80, 1, 136, "80 MAPS FOUND"},
        {81, 2, 136, "81 MAPS FOUND"}, {500, 7, 132, "500 MAPS FOUND"}, {503, 7, 132, "500 MAPS FOUND"},
    };
    for (const one& c : cases) {
        fs::remove_all(path("GAME"));
        fs::create_directory(path("GAME"));
        maps(c.maps);
        browse("");
        std::string what = std::to_string(c.maps) + " maps";
        EXPECT_TRUE(drawn(virmem, 255, 181, "PAGE 1 OF " + std::to_string(c.pages), 2, align::left, GROUND)) << what;
        EXPECT_TRUE(drawn(virmem, 82, 15, "SELECT A LEVEL TO PLAY AND PRESS RETURN", 2, align::left, GROUND)) << what;
        EXPECT_TRUE(drawn(virmem, 88, 181, "USE PAGE UP/PAGE DOWN TO SELECT PAGE", 2, align::left, GROUND)) << what;
        EXPECT_TRUE(drawn(virmem, 160, 166, "PRESS ESCAPE TO RETURN TO MAIN MENU", 2, align::centred, GROUND)) << what;
        if (c.count) {
            EXPECT_TRUE(drawn(virmem, c.count_x, 30, c.count, 2, align::left, GROUND)) << what;
            EXPECT_TRUE(pointer_at(10, 41)) << what;
        } else {
            EXPECT_TRUE(drawn(virmem, 160, 30, "NO MAPS FOUND", 2, align::centred, GROUND)) << what;
            EXPECT_TRUE(grid_empty()) << what;
        }
        EXPECT_EQ(std::memcmp(vidmem, virmem, 64000) == 0, c.maps == 0) << what;  // pointer on screen only
    }
}

TEST_F(MapBrowser, PointerMovesOnlyOntoListedNames) {
    struct one {
        int maps;
        const char* keys;
        int page, cx, cy;
    };
    const one cases[] = {
        {85, "", 1, 10, 41},
        {85, "ul", 1, 10, 41},                       // nothing above or left of the first name
        {85, "ddddddddddddddddddddddd", 1, 10, 155},   // Down stops at row 19
        {85, "rrrrr", 1, 250, 41},                     // Right stops at column 3
        {85, "rrl", 1, 90, 41},
        {85, "dddrrrd", 1, 250, 65},
        {85, ">dddddddddd", 2, 10, 65},                 // 5 names on page 2: Down stops at the fifth
        {85, ">r", 2, 10, 41},                          // nothing 20 further on
        {85, ">ddddr", 2, 10, 65},
        {85, ">dd>", 2, 10, 53},                        // Page Down on the last page changes nothing
        {85, "dd<", 1, 10, 53},                         // Page Up on the first page changes nothing
        {85, "dd>", 2, 10, 41},                         // a new page starts at its first name
        {85, ">dd<", 1, 10, 41},
        {85, "PPMH", 1, 90, 47},                        // letters with the arrow keys' codes
        {85, "MMK", 1, 90, 41},
        {85, "QI", 1, 10, 41},
        {85, "Qd", 2, 10, 47},
        {1, "udlr><", 1, 10, 41},                       // the only name
        {30, "rrr", 1, 90, 41},
        {30, "dddddddddddr", 1, 10, 107},               // row 11 has no neighbour in column 1
        {500, ">>>>>>rrr", 7, 10, 41},                  // the end of the table
        {500, ">>>>>>ddddddddddddddddddddddd", 7, 10, 155},
    };
    for (const one& c : cases) {
        if (vexmoor::index != c.maps) {
            fs::remove_all(path("GAME"));
            fs::create_directory(path("GAME"));
            maps(c.maps);
        }
        browse(c.keys);
        std::string what = std::to_string(c.maps) + " maps, keys " + c.keys;
        int pages = (c.maps - 1) / 80 + 1;
        EXPECT_TRUE(drawn(virmem, 255, 181, "PAGE " + std::to_string(c.page) + " OF " + std::to_string(pages), 2, align::left, GROUND)) << what;
        EXPECT_TRUE(pointer_at(c.cx, c.cy)) << what;
    }
}

TEST_F(MapBrowser, PageListsItsNamesInColumns) {
    game("lower.map");
    game("averyveryverylongname.map");
    game("exactly16chars.m");  // not a map
    game("sixteen_chars.map");    // 17 characters
    game("fifteen_char.map");     // 16 characters
    for (int i = 0; i < 41; ++i) game("Z" + std::to_string(100 + i) + ".MAP");
    browse("");
    // Sorted ignoring case: averyvery..., fifteen..., lower, sixteen..., Z100...
    EXPECT_TRUE(drawn(virmem, 15, 41, "averyveryveryl..", 3, align::left, GROUND));
    EXPECT_TRUE(drawn(virmem, 15, 47, "fifteen_char.map", 3, align::left, GROUND));
    EXPECT_TRUE(drawn(virmem, 15, 53, "LOWER.MAP", 3, align::left, GROUND));
    EXPECT_TRUE(drawn(virmem, 15, 59, "sixteen_chars...", 3, align::left, GROUND));
    EXPECT_TRUE(drawn(virmem, 95, 41, "Z116.MAP", 3, align::left, GROUND));   // entry 20: column 1, row 0
    EXPECT_TRUE(drawn(virmem, 175, 53, "Z138.MAP", 3, align::left, GROUND));  // entry 42: column 2, row 2
    EXPECT_TRUE(drawn(virmem, 175, 65, "Z140.MAP", 3, align::left, GROUND));  // entry 44, the last
    EXPECT_TRUE(drawn(virmem, 175, 71, "        ", 3, align::left, GROUND));
    EXPECT_TRUE(drawn(virmem, 136, 30, "45 MAPS FOUND", 2, align::left, GROUND));
    // No name reaches into the gap before the next column's pointer.
    for (int y = 38; y < 160; ++y)
        for (int x = 79; x < 95; ++x) ASSERT_NE(vpix(x, y), 3) << x << "," << y;
}

TEST_F(MapBrowser, BackFromTheInformationScreenOnThePagesFirstEntry) {
    maps(85);
    struct one {
        const char* what;
        std::function<void()> queue;
        int page, cx, cy;
    };
    const one cases[] = {
        {"any key", [] { keys(">dde!"); }, 2, 10, 41},
        // The extended key's 0 is read past; its scan code returns.
        {"extended key", [] { keys("drrde"); headless_ext(80); }, 1, 10, 41},
        // No game: the notice's wait takes only the 0; the browser gets the Down.
        {"no game", [] { keys("rree"); headless_ext(80); }, 1, 10, 47},
    };
    for (const one& c : cases) {
        c.queue();
        ASSERT_EQ(run(user_level).how, stop::waiting) << c.what;
        EXPECT_TRUE(drawn(virmem, 255, 181, "PAGE " + std::to_string(c.page) + " OF 2", 2, align::left, GROUND)) << c.what;
        EXPECT_TRUE(pointer_at(c.cx, c.cy)) << c.what;
        EXPECT_EQ(launchmap[0], 0) << c.what;
    }
}

// From the main menu into the browser, the pointer moved, then Escape: the
// main menu is back exactly as it was first shown (the cursor on option 1,
// its colours), no game is asked for, and the state is as it was.
TEST_F(MapBrowser, EscapeReturnsToTheMenu) {
    maps(3);
    const std::string kif("\0GAME", 5);
    write("vexm.kif", kif);
    // The screen and the colours at each wait; then the next key, if any.
    std::vector<std::vector<uint8_t>> screens, colours;
    std::deque<std::function<void()>> next = {[] { headless_key('2'); }, [] { headless_key(13); },
                                              [] { headless_ext(80); }, [] { headless_key(27); }};
    headless_on_idle([&] {
        screens.emplace_back(vidmem, vidmem + 64000);
        colours.emplace_back(headless_dac(), headless_dac() + 768);
        if (next.empty()) return;
        next.front()();
        next.pop_front();
    });
    EXPECT_EQ(run([] { vexm_start(); }).how, stop::waiting);
    // The menu, the menu on option 2, the browser, its pointer on the second
    // name, the menu again.
    ASSERT_EQ(screens.size(), 5u);
    EXPECT_TRUE(drawn(screens[0].data(), 140, 48, "MAIN MENU", 2));
    EXPECT_TRUE(drawn(screens[3].data(), 82, 15, "SELECT A LEVEL TO PLAY AND PRESS RETURN", 2, align::left, GROUND));
    EXPECT_TRUE(drawn(screens[3].data(), 10, 47, "@", 4));
    EXPECT_TRUE(screens[4] == screens[0]) << "the main menu as first shown";
    EXPECT_TRUE(colours[4] == colours[0]);
    EXPECT_EQ(headless_mode(), VGA_13H);
    EXPECT_EQ(launchmap[0], 0);
    EXPECT_FALSE(headless_exec().called);
    EXPECT_STREQ(dukedir, "GAME");
    EXPECT_EQ(read("vexm.kif"), kif);
    EXPECT_EQ(vexmoor::index, 3);
}

TEST_F(MapBrowser, MessagesWaitForOneCharacter) {
    // No Duke directory: no search, the message over the menu still shown.
    maps(2);
    getcurrfilelist("GAME\\*.MAP");
    std::strcpy(dukedir, "NOT SPECIFIED");
    std::memset(vidmem, 11, 64000);
    headless_ext(80);
    EXPECT_EQ(run(user_level).how, stop::returned);
    EXPECT_EQ(con_getch(), 80);
    EXPECT_EQ(vexmoor::index, 2);
    EXPECT_TRUE(drawn(vidmem, 160, 150, "PLEASE SELECT YOUR DUKE DIRECTORY FIRST", 2, align::centred, GROUND));
    EXPECT_TRUE(drawn(vidmem, 160, 158, "(MENU OPTION 3)", 3, align::centred, GROUND));
    EXPECT_EQ(vidmem[0], 11);

    // No maps.
    std::strcpy(dukedir, "GAME");
    fs::remove_all(path("GAME"));
    fs::create_directory(path("GAME"));
    headless_ext(77);
    EXPECT_EQ(run(user_level).how, stop::returned);
    EXPECT_EQ(con_getch(), 77);
    EXPECT_TRUE(drawn(vidmem, 160, 30, "NO MAPS FOUND", 2, align::centred, GROUND));
}

TEST_F(MapBrowser, LongDukeDirectoryListsItsMaps) {
    // Over 3,000 characters, as detection or the command line may store.
    std::string rel;
    for (int i = 0; i < 50; ++i) rel += std::string(60, char('a' + i % 26)) + "/";
    rel += "Duke Nukem 3D";
    write(rel + "/E1L1.MAP", "x");
    write(rel + "/my map.map", "x");
    std::snprintf(dukedir, sizeof dukedir, "%s", path(rel).c_str());
    browse("");
    EXPECT_EQ(vexmoor::index, 2);
    EXPECT_TRUE(drawn(virmem, 148, 30, "MAPS FOUND", 2));
}

TEST_F(MapBrowser, DukeDirectoryWithoutTerminatorListsNothing) {
    maps(2);
    // No terminator anywhere: read to its end, the name would be one no
    // folder can have, so nothing must be read past it.
    std::memset(dukedir, 'A', sizeof dukedir);
    browse("");
    EXPECT_TRUE(drawn(virmem, 160, 30, "NO MAPS FOUND", 2, align::centred, GROUND));
}

}  // namespace
