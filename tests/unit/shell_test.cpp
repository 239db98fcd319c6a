// Start-up, main menu, credits and the ways the program ends.
#include "harness.h"

#include "shell/launch.h"
#include "shell/shell.h"
#include "state/state.h"

#include <cstring>
#include <sys/stat.h>

namespace {

class Shell : public Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        write_art();
    }
    // The screen each time the program waits for a key, in order.
    std::vector<std::vector<uint8_t>> waits;
    // Queues `keys` one per wait, recording the screen before each.
    void script(std::vector<std::pair<int, int>> keys) {
        auto left = std::make_shared<std::vector<std::pair<int, int>>>(std::move(keys));
        headless_on_idle([this, left] {
            waits.emplace_back(vidmem, vidmem + 64000);
            if (left->empty()) return;
            headless_key(left->front().first, left->front().second);
            left->erase(left->begin());
        });
    }
};

// The row of the "@" cursor on a screen, or -1.
int cursor_option(const std::vector<uint8_t>& s) {
    int found = -1;
    for (int opt = 1; opt <= 5; ++opt) {
        int y = opt * 8 + 50;
        // The arrow's middle row is a bar of three pixels in colour 4.
        if (s[(y + 1) * 320 + 106] == 4 && s[(y + 1) * 320 + 107] == 4 && s[(y + 1) * 320 + 108] == 4) {
            EXPECT_EQ(found, -1) << "two cursors";
            found = opt;
        }
    }
    return found;
}

TEST_F(Shell, MenuFrameIsComposedInTheOffscreenBuffer) {
    std::strcpy(dukedir, "C:\\GAMES\\DUKE3D");
    script({});
    EXPECT_EQ(run([] { main_menu(); }).how, stop::waiting);
    // Rules and window outlines.
    for (int x = 0; x < 320; ++x) {
        EXPECT_EQ(vpix(x, 22) == 3, x >= 30 && x <= 289) << x;
        EXPECT_EQ(vpix(x, 176) == 3, x >= 30 && x <= 289) << x;
    }
    EXPECT_EQ(vpix(100, 44), 3);
    EXPECT_EQ(vpix(220, 100), 3);
    EXPECT_EQ(vpix(102, 98), 1);
    EXPECT_EQ(vpix(80, 105), 3);
    EXPECT_EQ(vpix(240, 121), 3);
    // The title bar is filled with colour 1 except where its text is inked.
    EXPECT_EQ(vpix(102, 46), 1);
    EXPECT_EQ(vpix(218, 52), 1);
    // Texts land in their cells.
    struct {
        int x, y;
        const char* text;
        align how;
    } texts[] = {{140, 48, "MAIN MENU", align::left},
                 {110, 74, "3.SELECT DUKE DIRECTORY", align::left},
                 {160, 15, "KORU-INSTALL UTILITY V1.0 FOR GRAYFERN BY DRELLOW", align::centred},
                 {160, 181, "PLEASE SELECT AN OPTION USING CURSOR OR NUMBER KEYS", align::centred},
                 {125, 112, "C:\\GAMES\\DUKE3D", align::left}};
    for (auto& t : texts) EXPECT_TRUE(drawn(virmem, t.x, t.y, t.text, 2, t.how));
    // The cursor is only on the screen, at option 1, in colour 4.
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(cursor_option(waits[0]), 1);
    for (int i = 0; i < 64000; ++i) ASSERT_NE(virmem[i], 4);
    // Menu colours.
    const uint8_t want[] = {0, 0, 0, 0, 20, 20, 0, 40, 40, 0, 30, 30, 63, 0, 0};
    EXPECT_EQ(0, std::memcmp(headless_dac(), want, sizeof want));
}

TEST_F(Shell, MenuCursorMovesAndOnlyEnterChooses) {
    struct {
        const char* what;
        std::vector<std::pair<int, int>> keys;
        int result;
        std::vector<int> cursor;  // option under the cursor at each wait
    } cases[] = {
        {"enter", {{13, 0}}, 1, {1}},
        {"up wraps", {{0, 72}, {13, 0}}, 5, {1, 5}},
        {"down wraps", {{0, 80}, {0, 80}, {0, 80}, {0, 80}, {0, 80}, {13, 0}}, 1, {1, 2, 3, 4, 5, 1}},
        {"digits only move", {{'4', 0}, {'2', 0}, {13, 0}}, 2, {1, 4, 2}},
        {"other keys stay", {{'0', 0}, {'9', 0}, {'x', 0}, {0, 75}, {13, 0}}, 1, {1, 1, 1, 1, 1}},
        {"letters share cursor codes", {{'P', 0}, {'P', 0}, {'H', 0}, {13, 0}}, 2, {1, 2, 3, 2}},
        {"escape quits", {{'3', 0}, {27, 0}}, 5, {1, 3}},
    };
    for (auto& c : cases) {
        headless_reset();
        waits.clear();
        script(c.keys);
        int got = 0;
        EXPECT_EQ(run([&] { got = main_menu(); }).how, stop::returned) << c.what;
        EXPECT_EQ(got, c.result) << c.what;
        std::vector<int> seen;
        for (auto& w : waits) seen.push_back(cursor_option(w));
        // An extended key costs two reads: drop the wait before its second byte.
        EXPECT_EQ(seen.size(), c.cursor.size()) << c.what;
        EXPECT_EQ(seen, c.cursor) << c.what;
    }
}

TEST_F(Shell, MenuRedrawRestoresOnlyTheMenuStretch) {
    // Marks on the screen outside rows 38..114 survive a cursor move; inside they go.
    headless_on_idle([n = 0]() mutable {
        if (n == 0) {
            vidmem[5 * 320 + 5] = 77;
            vidmem[60 * 320 + 5] = 77;
            headless_ext(80);
        } else if (n == 1) {
            EXPECT_EQ(vidmem[5 * 320 + 5], 77);
            EXPECT_NE(vidmem[60 * 320 + 5], 77);
            headless_key(13);
        }
        ++n;
    });
    EXPECT_EQ(main_menu(), 2);
    EXPECT_EQ(headless_presents(), 1);
}

TEST_F(Shell, CreditsLeaveAScanCodeForTheMenu) {
    headless_ext(80);  // Down: credits take the 0, the menu gets 80
    headless_key(13);
    credits();
    EXPECT_EQ(main_menu(), 2);

    headless_reset();
    headless_ext(72);  // Up
    headless_key(13);
    credits();
    EXPECT_EQ(main_menu(), 5);
}

TEST_F(Shell, CreditsPage) {
    script({});
    EXPECT_EQ(run([] { credits(); }).how, stop::waiting);
    std::vector<uint8_t> page(vidmem, vidmem + 64000);
    for (int x = 30; x < 290; ++x) EXPECT_EQ(page[size_t(22 * 320 + x)], 3);
    EXPECT_TRUE(drawn(page.data(), 160, 181, "-= KORU-INSTALL CODE AND ART BY DRELLOW =-", 2, align::centred));
    EXPECT_TRUE(drawn(page.data(), 160, 39, "[CO-ORD. / LEVEL DESIGNER]", 3, align::centred));
}

TEST_F(Shell, QuitThroughOptionFiveOrEscape) {
    for (auto keys : {std::vector<std::pair<int, int>>{{'5', 0}, {13, 0}}, {{27, 0}}}) {
        headless_reset();
        // Keys typed during the intro are dropped, so queue them at the first wait.
        headless_on_idle([keys] {
            for (auto& k : keys) headless_key(k.first, k.second);
            headless_on_idle(nullptr);
        });
        run_result r = run([] { vexm_start(); });
        EXPECT_EQ(r.how, stop::ended);
        EXPECT_EQ(r.end.code, 0);
        EXPECT_FALSE(r.end.execd);
        EXPECT_FALSE(headless_exec().called);
        EXPECT_EQ(headless_mode(), VGA_TEXT);
        EXPECT_GE(headless_retraces(), 505);
    }
}

TEST_F(Shell, KeysPressedDuringTheIntroAreLost) {
    headless_type("5\r");
    headless_on_idle([] {
        headless_on_idle(nullptr);
        headless_key(27);
    });
    run_result r = run([] { vexm_start(); });
    EXPECT_EQ(r.how, stop::ended);
    EXPECT_EQ(r.end.code, 0);
}

TEST_F(Shell, AllocationFailures) {
    mem_fail_at(1);
    headless_key('x');
    run_result r = run([] { vexm_start(); });
    EXPECT_EQ(r.how, stop::ended);
    EXPECT_EQ(r.out, "\n\n\rInsufficient Memory for Off-Screen Buffer\n\n\r");
    EXPECT_EQ(r.end.code, 1);
    EXPECT_EQ(kb_waiting(), 0);  // the key wait took the key
    EXPECT_EQ(headless_mode(), VGA_TEXT);

    headless_reset();
    mem_fail_at(2);
    r = run([] { vexm_start(); });
    EXPECT_EQ(r.how, stop::ended);
    EXPECT_EQ(r.out, "\nInsufficient Memory to load art\n");
    EXPECT_EQ(r.end.code, 1);
    EXPECT_EQ(headless_retraces(), 0);  // no intro
}

TEST_F(Shell, MissingArtFileEndsDuringTheIntroWithoutTheHandler) {
    std::remove("loader.kaf");
    std::strcpy(launchmap, "E1L1.MAP");  // a handler would start the game with it
    run_result r = run([] { vexm_start(); });
    EXPECT_EQ(r.how, stop::ended);
    EXPECT_EQ(r.out, "\nCannot open file\n");
    EXPECT_EQ(r.end.code, 1);
    EXPECT_EQ(headless_mode(), VGA_13H);  // the message stands over the graphics screen
    EXPECT_FALSE(headless_exec().called);
}

class Launch : public Headless {
protected:
    void game(const char* name, bool executable) {
        mkdir(path("GAMES").c_str(), 0777);
        write(std::string("GAMES/") + name, executable ? host_program() : "#!/bin/sh\n");
        chmod(path(std::string("GAMES/") + name).c_str(), executable ? 0755 : 0644);
        std::strcpy(dukedir, "games");
    }
    // The program's end with exit code `code` and the launch request `request`.
    run_result end_with(const char* request, int code) {
        std::strcpy(launchmap, request);
        prog_atexit(launch_duke, false);
        run_result r = run([code] { prog_exit(code); });
        EXPECT_EQ(r.how, stop::ended);
        return r;
    }
};

TEST_F(Launch, RequestsStartTheGameWithTheirArguments) {
    struct {
        const char* request;
        std::vector<std::string> argv;
    } cases[] = {
        {"nomap###", {"duke3d.exe"}},
        {"E1L1X.MAP", {"duke3d.exe", "map", "E1L1X.MAP"}},
        {"my map.map", {"duke3d.exe", "map", "my map.map"}},
    };
    for (auto& c : cases) {
        headless_reset();
        ASSERT_EQ(chdir(dir.c_str()), 0);
        game("DUKE3D.EXE", true);
        run_result r = end_with(c.request, 0);
        EXPECT_TRUE(r.end.execd) << c.request;
        EXPECT_EQ(r.out + r.err, "") << c.request;
        EXPECT_EQ(headless_exec().argv, c.argv) << c.request;
        EXPECT_EQ(headless_exec().cwd, path("GAMES"));
        EXPECT_EQ(headless_exec().path, "./DUKE3D.EXE");
    }
}

TEST_F(Launch, NoRequestStartsNothing) {
    game("duke3d.exe", true);
    for (int code : {0, 1}) {
        headless_reset();
        run_result r = end_with("", code);
        EXPECT_EQ(r.end.code, code);
        EXPECT_EQ(r.out + r.err, "");
        EXPECT_FALSE(headless_exec().called);
    }
}

TEST_F(Launch, AGameThatCannotStartSaysWhyAndEndsWithOne) {
    game("duke3d.exe", false);
    const char* had = std::getenv("PATH");
    std::string old_path = had ? had : "";
    setenv("PATH", path("nothere").c_str(), 1);   // no port or DOSBox
    run_result r = end_with("nomap###", 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "vexm: the game in \"" + printable(path("GAMES")) + "\" was not started: DUKE3D.EXE could not be run (" +
                  cannot_run + "); no EDuke32 (eduke32) in the folder or on PATH; DUKE3D.EXE is not a DOS program "
              "for DOSBox\n");
    if (had) setenv("PATH", old_path.c_str(), 1);
    else unsetenv("PATH");
    EXPECT_EQ(r.end.code, 1);
    EXPECT_FALSE(r.end.execd);
    EXPECT_TRUE(headless_exec().called);
    // The current directory is left at the Duke directory.
    char cwd[4096];
    ASSERT_EQ(f_getcwd(cwd, sizeof cwd), 0);
    EXPECT_EQ(std::string(cwd), path("GAMES"));

    headless_reset();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    std::strcpy(dukedir, "NOWHERE");
    r = end_with("E1L1.MAP", 0);
    EXPECT_NE(r.err, "");
    EXPECT_EQ(r.end.code, 1);
    EXPECT_FALSE(r.end.execd);
}

}  // namespace
