// The map information screen: a map's facts read from its file, and Enter
// to play it.
#include "maps_fixture.h"

#include "maps/mapinfo.h"
#include "shell/shell.h"
#include "state/state.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Drives the map information screen through info() inside run(), and its reader mapinfo() on its
// own, using map files built by mapbytes and texts checked in virmem at fixed positions. Each test
// writes its files into GAME first, queues keys where the screen must go on, and reads the outcome
// from run's stop reason, the screen buffers, launchmap and the recorded exec. The tests that play
// a map register launch_duke with prog_atexit, and before each run they reset the headless state
// and set mode 13h again.
class MapInfo : public Maps {};

// Row labels, drawn at x 30 from y 58 down in steps of 8. Row 0's value is the file name, and rows
// 1 to 12 carry the values compared in the cases.
const char* const labels[13] = {
    "MAP NAME          =", "MAP SIZE          =", "MAP VERSION       =", "STARTING X-POS    =",
    "STARTING Y-POS    =", "STARTING Z-POS    =", "STARTING ANGLE    =", "STARTING SECTOR   =",
    "NO. OF SECTORS    =", "NO. OF WALLS      =", "NO. OF SPRITES    =", "DM START POINTS   =",
    "COOP START POINTS =",
};

// A player start as the reader counts it: picture number 1405. Low tag 1 counts toward co-op and
// any other low tag toward deathmatch. Each shown count is one more than the starts found, or N/A
// for none, so start(0), start(1), start(7) gives DM 3 and co-op 2.
spr start(int lotag, int hitag = 0) { return spr{1405, int16_t(lotag), int16_t(hitag), 0}; }
// Any picture number but 1405 makes a sprite that is no start.
spr other(int picnum) { return spr{int16_t(picnum), 0, 0, 0}; }

TEST_F(MapInfo, FileToTheThirteenValues) {
    mapdesc plain;
    // Size of the plain file: 22 header bytes up to the sector count, 2 x 40 sector bytes, 2 for
    // the wall count, 8 x 32 wall bytes, 2 for the sprite count and 3 x 44 sprite bytes, 494 in
    // all.
    plain.version = 7, plain.x = 1024, plain.y = -2048, plain.z = -1, plain.ang = 512, plain.sec = 1;
    plain.sectors = 2, plain.walls = 8, plain.list = {other(1), other(2), other(1406)};
    // Copies the plain description, applies one change and returns its bytes, so each case differs
    // from plain only where it says.
    auto with = [&](auto change) { mapdesc d = plain; change(d); return mapbytes(d); };
    // Fields that would lead a scan astray if it read from where an earlier
    // read left it: the low tag is at 38 and the high tag beside it differs;
    // the next record's start sits at its own offset 14 only.
    mapdesc drift = plain;
    // Expected: the first start (low tag 1) gives co-op 2, the second (low tag 0) gives DM 2, and
    // the third is no start.
    drift.list = {start(1, 0), spr{1405, 0, 0, 1405}, other(3)};
    // A sprite count of 32767 in a 100-byte file: one whole record whose low
    // tag is 1405, then 30 bytes of a second (its picture number only).
    mapdesc huge = plain;
    huge.sectors = 0, huge.walls = 0, huge.sprites = 32767, huge.list = {start(1405), start(1)};
    // Expected DM 3: the first record's low tag 1405 and the cut second record, whose low tag lies
    // past the end, both count as deathmatch starts, 2 + 1.
    std::string huge_bytes = mapbytes(huge).substr(0, 100);
    // Two sectors and -3 walls: the sprite count is read at byte 8 (the low
    // half of y, 1), and its one record's picture number at byte 24, inside
    // the first sector record, where a player start is put.
    mapdesc back = plain;
    back.y = 1, back.walls = -3, back.list = {};
    std::string negw = mapbytes(back);
    // Sprite count 1 at byte 8. Its record starts at byte 10, so the picture number is at 10 + 14
    // = 24 and the low tag at 10 + 38 = 48, a zero byte of the first sector record. That gives DM
    // 2, and the size stays 22 + 80 + 2 + 2 = 106.
    negw.replace(24, 2, le16s(1405));

    struct one {
        const char* what;
        const char* file;
        std::string bytes;  // "" and `missing`: no file
        bool missing;
        // Rows 1 to 12: size in bytes (-1 when nothing opens), version, x, y, then z divided by 16
        // rounding down (-17 gives -2, 160 gives 10), then angle, sector, the three counts, DM and
        // co-op.
        std::vector<std::string> want;  // rows 1..12
    };
    // Fields cut short or lying past the end show 0 (SHORT: y spans byte 10, so 0). A negative
    // sector count leaves walls and sprites at 0. A negative wall count moves the sprite count
    // back by walls x 32, and if that lands before the file (22 + 2 - 32 = -8) it gives 0 sprites.
    // A negative sprite count scans no records.
    const one cases[] = {
        {"no player start, z -1", "PLAIN.MAP", mapbytes(plain), false,
         {"494", "7", "1024", "-2048", "-1", "512", "1", "2", "8", "3", "N/A", "N/A"}},
        {"z -17, three starts, one co-operative", "a.map", with([](mapdesc& d) { d.z = -17, d.list = {start(0), start(1), other(5), start(7)}; }), false,
         {"538", "7", "1024", "-2048", "-2", "512", "1", "2", "8", "4", "3", "2"}},
        {"z 160, two co-operative starts", "B.MAP", with([](mapdesc& d) { d.z = 160, d.list = {start(1), start(1)}; }), false,
         {"450", "7", "1024", "-2048", "10", "512", "1", "2", "8", "2", "N/A", "3"}},
        {"one start with low tag 0", "C.MAP", with([](mapdesc& d) { d.list = {other(0), start(0, 1)}; }), false,
         {"450", "7", "1024", "-2048", "-1", "512", "1", "2", "8", "2", "2", "N/A"}},
        {"reads at positions computed from the scan's start", "DRIFT.MAP", mapbytes(drift), false,
         {"494", "7", "1024", "-2048", "-1", "512", "1", "2", "8", "3", "2", "2"}},
        {"extremes", "E.MAP", with([](mapdesc& d) { d.version = -2147483647 - 1, d.x = 2147483647, d.z = -2147483647 - 1, d.ang = -32768, d.sec = 32767; }), false,
         {"494", "-2147483648", "2147483647", "-2048", "-134217728", "-32768", "32767", "2", "8", "3", "N/A", "N/A"}},
        {"missing file", "GONE.MAP", "", true, {"-1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "N/A", "N/A"}},
        {"a directory", "DIR.MAP", "", true, {"-1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "N/A", "N/A"}},
        {"zero-length file", "EMPTY.MAP", "", false, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "N/A", "N/A"}},
        {"ends inside the header", "SHORT.MAP", mapbytes(plain).substr(0, 10), false,
         {"10", "7", "1024", "0", "0", "0", "0", "0", "0", "0", "N/A", "N/A"}},
        {"header only", "HEAD.MAP", with([](mapdesc& d) { d.sectors = 5; }).substr(0, 22), false,
         {"22", "7", "1024", "-2048", "-1", "512", "1", "5", "0", "0", "N/A", "N/A"}},
        {"negative sector count", "NEGS.MAP", with([](mapdesc& d) { d.sectors = -1, d.list = {start(1)}; }), false,
         {"326", "7", "1024", "-2048", "-1", "512", "1", "-1", "0", "0", "N/A", "N/A"}},
        {"negative wall count: the sprite count is read 96 bytes back, in y", "NEGW.MAP", negw, false,
         {"106", "7", "1024", "1", "-1", "512", "1", "2", "-3", "1", "2", "N/A"}},
        {"negative wall count that points before the file", "NEGW0.MAP",
         with([](mapdesc& d) { d.sectors = 0, d.walls = -1, d.list = {start(1)}; }), false,
         {"70", "7", "1024", "-2048", "-1", "512", "1", "0", "-1", "0", "N/A", "N/A"}},
        {"negative sprite count", "NEGP.MAP", with([](mapdesc& d) { d.sprites = -5, d.list = {start(1)}; }), false,
         {"406", "7", "1024", "-2048", "-1", "512", "1", "2", "8", "-5", "N/A", "N/A"}},
        {"32767 sectors in a small file", "BIGS.MAP", with([](mapdesc& d) { d.sectors = 32767; }).substr(0, 200), false,
         {"200", "7", "1024", "-2048", "-1", "512", "1", "32767", "0", "0", "N/A", "N/A"}},
        {"32767 sprites in 100 bytes", "BIGP.MAP", huge_bytes, false,
         {"100", "7", "1024", "-2048", "-1", "512", "1", "0", "0", "32767", "3", "N/A"}},
    };
    // A folder with a map's name: its case is marked missing so nothing is written, and it reads
    // as an absent file does.
    fs::create_directory(path("GAME/DIR.MAP"));
    for (const one& c : cases) {
        if (!c.missing) game(c.file, c.bytes);
        // No key is queued, so the screen stops in its wait for one and the run reports waiting.
        ASSERT_EQ(run([&] { info(c.file); }).how, stop::waiting) << c.what;
        // Row 0 is the file name as passed, at x 110 like the values.
        ASSERT_TRUE(drawn(virmem, 110, 58, c.file, 3, align::left, GROUND)) << c.what << ": name";
        for (int r = 0; r < 13; ++r) EXPECT_TRUE(drawn(virmem, 30, 58 + 8 * r, labels[r], 3, align::left, GROUND)) << c.what << ": label " << r;
        for (int r = 1; r < 13; ++r)
            EXPECT_TRUE(drawn(virmem, 110, 58 + 8 * r, c.want[size_t(r - 1)], 3, align::left, GROUND))
                << c.what << ": " << labels[r] << " should be " << c.want[size_t(r - 1)];
        // The screen built in virmem has been copied to vidmem before the wait.
        EXPECT_EQ(std::memcmp(vidmem, virmem, 64000), 0) << c.what;  // presented
    }
}

// The reader stands alone, for tools that print a map's facts.
TEST_F(MapInfo, FactsWithoutTheScreen) {
    mapdesc d;
    d.z = -17, d.list = {start(1), start(0), start(0)};
    game("Sub/Moor.map", mapbytes(d));
    mapfacts m;
    // The path mixes both separators and differs in case from Sub/Moor.map on disk, yet it is
    // found (result 0). The name is the path's last part as passed, not the disk's spelling.
    EXPECT_EQ(mapinfo("GAME\\SUB/moor.MAP", &m), 0);
    EXPECT_STREQ(m.name, "moor.MAP");
    // With no sectors or walls, this is the 22 header bytes, the wall and sprite counts and three
    // 44-byte records: 158.
    EXPECT_EQ(m.size, 22 + 2 + 2 + 3 * 44);
    EXPECT_EQ(m.z, -2);
    EXPECT_EQ(m.sprites, 3);
    EXPECT_EQ(m.dm, 3);
    EXPECT_EQ(m.coop, 2);
    EXPECT_FALSE(m.dm_na || m.coop_na);

    // A map that cannot be read returns -1, still takes its name from the path, sets size to -1
    // and marks both counts N/A. counttext turns that flag into the text N/A.
    EXPECT_EQ(mapinfo("GAME/none.map", &m), -1);
    EXPECT_STREQ(m.name, "none.map");
    EXPECT_EQ(m.size, -1);
    EXPECT_TRUE(m.dm_na && m.coop_na);
    char text[8];
    counttext(m.dm, m.dm_na, text, sizeof text);
    EXPECT_STREQ(text, "N/A");
}

// A long name is shortened as the browser shows it; nothing runs past the
// screen's right edge.
TEST_F(MapInfo, LongNamesAreShortened) {
    // A 16-character name fits. Longer ones show their first 14 characters and "..", also 16.
    const std::pair<std::string, std::string> names[] = {
        {"sixteen_chars.mp", "sixteen_chars.mp"},
        {"the_long_road_across_the_moor_and_far_beyond_it.map", "the_long_road_.."},
    };
    for (const auto& [file, shown] : names) {
        game(file, mapbytes(mapdesc{}));
        const char* name = file.c_str();  // a lambda cannot capture a binding
        ASSERT_EQ(run([name] { info(name); }).how, stop::waiting);
        EXPECT_TRUE(drawn(virmem, 110, 58, shown.c_str(), 3, align::left, GROUND)) << file;
        // Glyphs advance 4 pixels, so from x = 110 + 4 x 16 to the right edge the name line's five
        // pixel rows hold no text colour.
        for (int y = 58; y < 63; ++y)
            for (int x = 110 + 4 * int(shown.size()); x < 320; ++x) EXPECT_NE(vpix(x, y), 3) << file << " at " << x;
    }
}

TEST_F(MapInfo, FixedTextsAndFrame) {
    game("X.MAP", mapbytes(mapdesc{}));
    ASSERT_EQ(run([] { info("X.MAP"); }).how, stop::waiting);
    EXPECT_TRUE(drawn(virmem, 160, 15, "USER MAP INFORMATION", 2, align::centred, GROUND));
    EXPECT_TRUE(drawn(virmem, 160, 181, "PRESS ENTER TO PLAY THIS MAP", 2, align::centred, GROUND));
    EXPECT_TRUE(drawn(virmem, 160, 30, "PRESS ENTER TO PLAY THIS MAP OR ANY OTHER", 2, align::centred, GROUND));
    EXPECT_TRUE(drawn(virmem, 160, 38, "KEY TO RETURN TO SELECTION SCREEN", 2, align::centred, GROUND));
    EXPECT_TRUE(drawn(virmem, 220, 99, "HIT ENTER TO PLAY", 2, align::centred, GROUND));
    // Two ruled lines at y 22 and 176, colour 3 from x 30 to 289 and ground colour outside. The
    // box around HIT ENTER TO PLAY shows colour 3 at (160,92) and (280,108), colour 1 two pixels
    // inside each, and ground colour at (170,96).
    for (int x = 0; x < 320; ++x) {
        EXPECT_EQ(vpix(x, 22), x >= 30 && x < 290 ? 3 : 11) << x;
        EXPECT_EQ(vpix(x, 176), x >= 30 && x < 290 ? 3 : 11) << x;
    }
    EXPECT_EQ(vpix(160, 92), 3);
    EXPECT_EQ(vpix(280, 108), 3);
    EXPECT_EQ(vpix(162, 94), 1);
    EXPECT_EQ(vpix(278, 106), 1);
    EXPECT_EQ(vpix(170, 96), 11);
}

TEST_F(MapInfo, EnterPlaysTheMap) {
    const std::string deep(49, 'D');  // the longest Duke directory, with the longest name
    const std::string longest = std::string(251, 'm') + ".map";
    struct one {
        const char* what;
        std::string dir, file;
        bool browse;
    };
    const one cases[] = {
        {"8.3 name", "GAME", "E1L1.MAP", false},
        {"lower case", "GAME", "bogfen.map", false},
        {"longest directory and name", deep, longest, false},
        {"long name chosen in the browser", "GAME", "the_long_road_across_the_moor.map", true},
    };
    for (const one& c : cases) {
        // Each case starts from a fresh headless state in mode 13h, with dukedir pointing at its
        // own folder that holds an executable DUKE3D.EXE and the map.
        headless_reset();
        mode13h(1);
        std::snprintf(dukedir, sizeof dukedir, "%s", c.dir.c_str());
        write(c.dir + "/DUKE3D.EXE", host_program());
        fs::permissions(path(c.dir + "/DUKE3D.EXE"), fs::perms::owner_exec, fs::perm_options::add);
        write(c.dir + "/" + c.file, mapbytes(mapdesc{}));
        // Cleared so the check below sees only what this run stores.
        launchmap[0] = 0;
        prog_atexit(launch_duke, false);
        // Two Enters, enough for the browsing case to choose the map and then play it.
        keys("ee");
        run_result r = run([&] {
            if (c.browse) user_level();
            else info(c.file.c_str());
        });
        // Playing ends the program with code 0 and an exec. Text mode is restored, launchmap holds
        // the file name, and duke3d.exe runs in the Duke directory with the arguments map and the
        // name.
        EXPECT_EQ(r.how, stop::ended) << c.what;
        EXPECT_EQ(r.end.code, 0) << c.what;
        EXPECT_TRUE(r.end.execd) << c.what;
        EXPECT_EQ(headless_mode(), VGA_TEXT) << c.what;
        EXPECT_EQ(std::string(launchmap), c.file) << c.what;
        EXPECT_EQ(headless_exec().cwd, path(c.dir)) << c.what;
        EXPECT_EQ(headless_exec().argv, (std::vector<std::string>{"duke3d.exe", "map", c.file})) << c.what;
        // The launch leaves the Duke directory current, so the test folder is made current again
        // before that folder is removed.
        ASSERT_EQ(chdir(dir.c_str()), 0);
        fs::remove_all(path(c.dir));
    }
}

TEST_F(MapInfo, GameMissingShowsTheNoticeAndWaitsForOneCharacter) {
    game("X.MAP", mapbytes(mapdesc{}));
    game("DUKE3D.TXT");
    keys("e");
    // Enter asks to play. The notice then waits for one character, and an extended key with scan
    // code 80 follows in the queue.
    headless_ext(80);
    EXPECT_EQ(run([] { info("X.MAP"); }).how, stop::returned);
    EXPECT_EQ(con_getch(), 80);  // the scan code is left for the next screen
    EXPECT_TRUE(drawn(vidmem, 220, 122, "DUKE3D.EXE WAS NOT FOUND!", 2, align::centred, GROUND));
    EXPECT_TRUE(drawn(vidmem, 220, 130, "MAPS MUST BE RUN FROM A DIRECTORY", 2, align::centred, GROUND));
    EXPECT_TRUE(drawn(vidmem, 220, 138, "THAT CONTAINS THIS FILE", 2, align::centred, GROUND));
    // Nothing launched: launchmap stays empty and mode 13h remains.
    EXPECT_EQ(launchmap[0], 0);
    EXPECT_EQ(headless_mode(), VGA_13H);
}

TEST_F(MapInfo, EnterFollowsTheDirectoryScreensRuleForTheGame) {
    // PATH is saved and pointed at a missing folder, so only the Duke directory can supply the
    // game. It is restored right after the second run, before that run's checks.
    const char* had = std::getenv("PATH");
    const std::string old_path = had ? had : "";
    setenv("PATH", path("nothere").c_str(), 1);   // no port on PATH
    game("X.MAP", mapbytes(mapdesc{}));

    // A folder named DUKE3D.EXE is not the game; nor is the archive alone.
    fs::create_directories(path("GAME/DUKE3D.EXE"));
    game("DUKE3D.GRP");
    // Enter, then "!" as the one character the notice waits for.
    keys("e!");
    EXPECT_EQ(run([] { info("X.MAP"); }).how, stop::returned);
    EXPECT_TRUE(drawn(vidmem, 220, 122, "DUKE3D.EXE WAS NOT FOUND!", 2, align::centred, GROUND));
    EXPECT_EQ(launchmap[0], 0);

    // The archive with EDuke32 beside it is, and the map is played there.
    headless_reset();
    mode13h(1);
    game("eduke32", host_program());
    fs::permissions(path("GAME/eduke32"), fs::perms::owner_all);
    prog_atexit(launch_duke, false);
    keys("e");
    run_result r = run([] { info("X.MAP"); });
    if (had) setenv("PATH", old_path.c_str(), 1);
    else unsetenv("PATH");
    EXPECT_EQ(r.how, stop::ended);
    EXPECT_TRUE(r.end.execd);
    EXPECT_STREQ(launchmap, "X.MAP");
    // The port runs as ./eduke32. It gets the Duke directory through -j, plus -nosetup, the group
    // file and the map.
    EXPECT_EQ(headless_exec().path, "./eduke32");
    EXPECT_EQ(headless_exec().argv,
              (std::vector<std::string>{"eduke32", "-j", path("GAME"), "-nosetup", "-gamegrp", "DUKE3D.GRP", "-map", "X.MAP"}));
}

TEST_F(MapInfo, DukeDirectoryWithoutTerminatorReadsNothing) {
    put_game();
    std::memset(dukedir, 'A', sizeof dukedir);  // no terminator anywhere
    keys("e!");
    EXPECT_EQ(run([] { info("X.MAP"); }).how, stop::returned);
    // Row 1, the size, shows -1: no map is read through an unterminated directory name, and Enter
    // brings the not-found notice.
    EXPECT_TRUE(drawn(virmem, 110, 66, "-1", 3, align::left, GROUND));
    EXPECT_TRUE(drawn(vidmem, 220, 122, "DUKE3D.EXE WAS NOT FOUND!", 2, align::centred, GROUND));
    EXPECT_EQ(launchmap[0], 0);
}

}  // namespace
