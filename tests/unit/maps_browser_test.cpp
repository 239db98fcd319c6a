// The map browser: pages, the count, the pointer, the keys.
#include "maps_fixture.h"

#include "shell/shell.h"
#include "state/state.h"

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class MapBrowser : public Maps {
protected:
    void browse(const std::string& k) {
        keys(k);
        ASSERT_TRUE(run_until_key_wait(user_level));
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
        EXPECT_TRUE(text_at(virmem, 255, 181, "PAGE 1 OF " + std::to_string(c.pages), 2)) << what;
        EXPECT_TRUE(text_at(virmem, 82, 15, "SELECT A LEVEL TO PLAY AND PRESS RETURN", 2)) << what;
        EXPECT_TRUE(text_at(virmem, 88, 181, "USE PAGE UP/PAGE DOWN TO SELECT PAGE", 2)) << what;
        EXPECT_TRUE(ctext_at(virmem, 160, 166, "PRESS ESCAPE TO RETURN TO MAIN MENU", 2)) << what;
        if (c.count) {
            EXPECT_TRUE(text_at(virmem, c.count_x, 30, c.count, 2)) << what;
            EXPECT_TRUE(pointer_at(10, 41)) << what;
        } else {
            EXPECT_TRUE(ctext_at(virmem, 160, 30, "NO MAPS FOUND", 2)) << what;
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
        if (mapcount() != c.maps) {
            fs::remove_all(path("GAME"));
            fs::create_directory(path("GAME"));
            maps(c.maps);
        }
        browse(c.keys);
        std::string what = std::to_string(c.maps) + " maps, keys " + c.keys;
        int pages = (c.maps - 1) / 80 + 1;
        EXPECT_TRUE(text_at(virmem, 255, 181, "PAGE " + std::to_string(c.page) + " OF " + std::to_string(pages), 2)) << what;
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
    EXPECT_TRUE(text_at(virmem, 15, 41, "averyveryveryl..", 3));
    EXPECT_TRUE(text_at(virmem, 15, 47, "fifteen_char.map", 3));
    EXPECT_TRUE(text_at(virmem, 15, 53, "LOWER.MAP", 3));
    EXPECT_TRUE(text_at(virmem, 15, 59, "sixteen_chars...", 3));
    EXPECT_TRUE(text_at(virmem, 95, 41, "Z116.MAP", 3));   // entry 20: column 1, row 0
    EXPECT_TRUE(text_at(virmem, 175, 53, "Z138.MAP", 3));  // entry 42: column 2, row 2
    EXPECT_TRUE(text_at(virmem, 175, 65, "Z140.MAP", 3));  // entry 44, the last
    EXPECT_TRUE(text_at(virmem, 175, 71, "        ", 3));
    EXPECT_TRUE(text_at(virmem, 136, 30, "45 MAPS FOUND", 2));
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
        ASSERT_TRUE(run_until_key_wait(user_level)) << c.what;
        EXPECT_TRUE(text_at(virmem, 255, 181, "PAGE " + std::to_string(c.page) + " OF 2", 2)) << c.what;
        EXPECT_TRUE(pointer_at(c.cx, c.cy)) << c.what;
        EXPECT_EQ(launchmap[0], 0) << c.what;
    }
}

TEST_F(MapBrowser, EscapeReturnsToTheMenu) {
    maps(3);
    keys("dx");
    EXPECT_FALSE(run_until_key_wait(user_level));
}

TEST_F(MapBrowser, MessagesWaitForOneCharacter) {
    // No Duke directory: no search, the message over the menu still shown.
    maps(2);
    getcurrfilelist("GAME\\*.MAP");
    std::strcpy(dukedir, "NOT SPECIFIED");
    std::memset(vidmem, 11, 64000);
    headless_ext(80);
    EXPECT_FALSE(run_until_key_wait(user_level));
    EXPECT_EQ(con_getch(), 80);
    EXPECT_EQ(mapcount(), 2);
    EXPECT_TRUE(ctext_at(vidmem, 160, 150, "PLEASE SELECT YOUR DUKE DIRECTORY FIRST", 2));
    EXPECT_TRUE(ctext_at(vidmem, 160, 158, "(MENU OPTION 3)", 3));
    EXPECT_EQ(vidmem[0], 11);

    // No maps.
    std::strcpy(dukedir, "GAME");
    fs::remove_all(path("GAME"));
    fs::create_directory(path("GAME"));
    headless_ext(77);
    EXPECT_FALSE(run_until_key_wait(user_level));
    EXPECT_EQ(con_getch(), 77);
    EXPECT_TRUE(ctext_at(vidmem, 160, 30, "NO MAPS FOUND", 2));
}

TEST_F(MapBrowser, DukeDirectoryWithoutTerminatorListsNothing) {
    maps(2);
    std::memset(dukedir, 'A', sizeof dukedir);  // no terminator anywhere
    fs::create_directory(path(std::string(sizeof dukedir, 'A')));
    browse("");
    EXPECT_TRUE(ctext_at(virmem, 160, 30, "NO MAPS FOUND", 2));
}

}  // namespace
