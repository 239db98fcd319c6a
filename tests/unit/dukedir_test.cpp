// The Duke directory of any length: its shortened form on the screen, the
// folder given on the command line, and long paths stored, read back and
// used by the install.
#include "install_fixture.h"

#include "shell/launch.h"

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// The cases expect upper case throughout. A path that fits is kept whole. A longer one keeps 8
// characters from the front, "...", and the last 17; for example, "/HOME/BO" + "..." + "NUKEM
// 3D/GAMEROOT" makes 28. A last folder name longer than 17 takes more of the room, up to all 25
// after "...", dropping the front.
TEST(DukedirForm, ShownInItsField) {
    struct row { const char* dir; const char* shown; };
    const row rows[] = {
        {"C:\\DUKE3D", "C:\\DUKE3D"},
        {"c:\\games\\duke3d", "C:\\GAMES\\DUKE3D"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ[]", "ABCDEFGHIJKLMNOPQRSTUVWXYZ[]"},   // 28: as typed
        {"/home/bob/.local/share/Steam/steamapps/common/Duke Nukem 3D/gameroot", "/HOME/BO...NUKEM 3D/GAMEROOT"},
        {"/home/bob/GOG Games/Duke Nukem 3D Atomic Edition/data", "/HOME/BO...OMIC EDITION/DATA"},
        // The folder's own name wins the room it needs, up to all of it.
        {"/mnt/Duke Nukem 3D Twentieth Anniversary World Tour", "...TH ANNIVERSARY WORLD TOUR"},
        {"/a/folder/with/a/name/that/is/longer/than/the/field", "/A/FOLDE...ER/THAN/THE/FIELD"},
        {"/games/duke3d/", "/GAMES/DUKE3D/"},
        // No glyph: one "?" a character, UTF-8 sequences included.
        {"/home/j\xc3\xbcrgen/{duke}", "/HOME/J?RGEN/?DUKE?"},
        {"/x/\xf0\x9f\x8e\xae/\xc9", "/X/?/?"},
    };
    for (const row& r : rows) {
        // The buffer holds 28 characters plus the terminating zero.
        char out[29];
        dukedir_shown(out, 28, r.dir);
        EXPECT_STREQ(out, r.shown) << r.dir;
        EXPECT_LE(std::strlen(out), 28u) << r.dir;
    }
    // In a field of 5, the result is just the first five characters, with no "...".
    char narrow[6];
    dukedir_shown(narrow, 5, "/home/bob/duke");
    EXPECT_STREQ(narrow, "/HOME");
}

// dukedir_unfit returns nullptr for a folder that can be kept and a reason otherwise. The reasons
// cover empty, DUKEDIR_SIZE or more characters (one byte is left for the terminator), a line
// break, byte 26 and "NOT SPECIFIED".
TEST(DukedirForm, WhatCanBeKept) {
    EXPECT_EQ(dukedir_unfit("/home/bob/Duke Nukem 3D"), nullptr);
    EXPECT_EQ(dukedir_unfit(std::string(DUKEDIR_SIZE - 1, 'x').c_str()), nullptr);
    for (std::string bad : {""s, std::string(DUKEDIR_SIZE, 'x'), "/a\nb"s, "/a\rb"s, "/a\x1a"s, "NOT SPECIFIED"s})
        EXPECT_NE(dukedir_unfit(bad.c_str()), nullptr) << bad.size();
}

// A folder in a message is written as the player writes it, on one line.
TEST(DukedirForm, NamedInMessagesAsWritten) {
    struct row { std::string text, shown; };
    const row rows[] = {
        {"C:\\GAMES\\DUKE3D", "C:\\GAMES\\DUKE3D"},
        {"\\\\nas\\games\\", "\\\\nas\\games\\"},
        {"/home/bob/Duke Nukem 3D", "/home/bob/Duke Nukem 3D"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"a\nb\x1b[2J", "a\\x0Ab\\x1B[2J"},
        {"j\xc3\xbcrgen\x7f", "j\\xC3\\xBCrgen\\x7F"},
    };
    // Backslashes pass through unchanged, a quote gains a backslash, and bytes below 0x20 or from
    // 0x7F up become \xHH in upper-case hex.
    for (const row& r : rows) EXPECT_EQ(printable(r.text), r.shown) << r.text;
}

class Dukedir : public install_test::Installer {
protected:
    void SetUp() override {
        Installer::SetUp();
        write_art();
        // With no idle handler, a menu stops at its first wait, and run reports stop::waiting.
        headless_on_idle(nullptr);
    }
    // A game folder `depth` parts of 60 characters below the test folder; its
    // absolute path.
    std::string deep(int depth, const std::string& last = "Duke Nukem 3D") {
        std::string rel;
        // Each part is 59 copies of one letter plus a digit, 60 characters, or 61 with the "/". At
        // depth 20 that is 1220 characters before the last name.
        for (int i = 0; i < depth; ++i) rel += std::string(59, char('a' + i)) + std::to_string(i % 10) + "/";
        rel += last;
        fs::create_directories(path(rel));
        return path(rel);
    }
    void runnable(const std::string& name) {
        write(name, host_program());
        chmod(path(name).c_str(), 0755);
    }
};

// The field starts at x 125 and holds 28 cells of 4 pixels, so it ends at x 237. No pixel in the
// text colour may appear from x 238 on in rows 106 to 120.
TEST_F(Dukedir, MenuShowsALongPathInsideItsWindow) {
    const std::string typed = "C:\\GAMES\\DUKE3D\\EPISODES\\VEX";   // 28, as before
    ASSERT_EQ(typed.size(), 28u);
    for (const std::string& d : {typed, deep(3)}) {
        // snprintf cuts at the size of dukedir, so it cannot write past the global.
        std::snprintf(dukedir, sizeof dukedir, "%s", d.c_str());
        EXPECT_EQ(run([] { main_menu(); }).how, stop::waiting);
        char shown[29];
        dukedir_shown(shown, 28, d.c_str());
        if (d == typed) {
            EXPECT_STREQ(shown, typed.c_str());
        }
        EXPECT_TRUE(drawn(virmem, 125, 112, shown, 2)) << d;
        for (int y = 106; y < 121; ++y)
            for (int x = 238; x < 320; ++x) EXPECT_NE(vpix(x, y), 2) << d << " at " << x << "," << y;
    }
}

TEST_F(Dukedir, LongPathsAreStoredAndReadBackUnchanged) {
    for (const std::string& d : {deep(20), "/home/bob/GOG Games/Duke Nukem 3D Atomic Edition/data"s,
                                 "/home/j\xc3\xbcrgen/duke3d"s}) {
        // The cases expect vexm.kif to hold the flag as one byte followed by the folder, with no
        // terminator or newline. getdukedir must replace the stale value and set inst_stat from
        // that byte.
        putdukedir(1, d.c_str());
        EXPECT_EQ(read("vexm.kif"), "\1" + d);
        std::strcpy(dukedir, "STALE");
        getdukedir();
        EXPECT_EQ(dukedir, d);
        EXPECT_EQ(inst_stat, 1);
    }
}

TEST_F(Dukedir, InstallAndUninstallInALongFolder) {
    const std::string d = deep(20);   // over 1200 characters
    ASSERT_GT(d.size(), 1200u);
    // Game files are written by a path relative to the test folder, hence the substr that skips
    // dir and its separator.
    for (const auto& [name, data] : game_files()) write(d.substr(dir.size() + 1) + "/" + name, data);
    write("vexm.kgf", grp::episode_file());
    std::snprintf(dukedir, sizeof dukedir, "%s", d.c_str());
    putdukedir(0, dukedir);
    const auto before = install_test::snapshot(d);
    // The idle handler presses space at each wait, so the install's prompts are answered.
    headless_on_idle([] { headless_key(' '); });
    install(0);
    EXPECT_EQ(flag_on_disk(), 1);
    EXPECT_EQ(install_test::snapshot(d)["vexm_bu/GAME.CON"], "game script\n");
    uninstall();
    EXPECT_EQ(flag_on_disk(), 0);
    // Uninstalling must bring the folder back to the snapshot taken before the install, and the
    // backup copy's content is checked in between.
    EXPECT_EQ(install_test::snapshot(d), before);
}

TEST_F(Dukedir, HelpListsTheOptions) {
    run_result r = run([] { vexm_start({"--help"}); });
    ASSERT_TRUE(r.ended());
    EXPECT_EQ(r.end.code, 0);
    for (const char* word : {"Usage: vexm [PATH]", "--duke-dir PATH", "--help", "VEXM_PLAY"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    EXPECT_EQ(headless_mode(), VGA_TEXT) << "no display needed";
    // --help must end with code 0 in text mode and leave vexm.kif unchanged.
    EXPECT_EQ(read("vexm.kif"), "\0DUKE3D"s);
}

TEST_F(Dukedir, FolderFromTheCommandLineIsStored) {
    // 70 characters, lower case: stored and used as given.
    const std::string d = deep(1, "duke nukem 3d");
    // One part of 61 characters plus "duke nukem 3d" (13) gives 74.
    ASSERT_EQ(d.size() - dir.size() - 1, 74u);
    write(d.substr(dir.size() + 1) + "/duke3d.exe", "MZ");
    set_flag(1);
    // These are the three spellings of the folder: a bare path, --duke-dir followed by the path,
    // and --duke-dir=PATH. Each run starts from the same stored file, so the new folder is seen to
    // replace it.
    for (std::vector<std::string> args : {std::vector<std::string>{d}, {"--duke-dir", d}, {"--duke-dir=" + d}}) {
        write("vexm.kif", "\1DUKE3D");
        run_result r = run([args] { vexm_start(args); });
        EXPECT_TRUE(r.waiting()) << args[0];
        EXPECT_EQ(read("vexm.kif"), "\1" + d) << args[0];
        EXPECT_EQ(dukedir, d);
        char shown[29];
        dukedir_shown(shown, 28, d.c_str());
        EXPECT_TRUE(drawn(vidmem, 125, 112, shown, 2)) << args[0];
    }
    // And the game is started from it.
    std::strcpy(launchmap, "nomap###");
    runnable(d.substr(dir.size() + 1) + "/eduke32");
    write(d.substr(dir.size() + 1) + "/DUKE3D.GRP", "group");
    // With duke3d.exe removed, the folder holds eduke32 and DUKE3D.GRP, so EDuke32 is started with
    // -j pointing at the folder and -gamegrp naming the group file.
    fs::remove(d + "/duke3d.exe");
    program_end e = run([] { launch_duke(); }).end;
    EXPECT_TRUE(e.execd);
    EXPECT_EQ(headless_exec().cwd, d);
    EXPECT_EQ(headless_exec().argv, (std::vector<std::string>{"eduke32", "-j", d, "-nosetup", "-gamegrp", "DUKE3D.GRP"}));
}

// Each refusal ends with code 1 before the display mode changes. It gives the same line on
// standard output and in a single alert, and leaves vexm.kif as it was.
TEST_F(Dukedir, RefusedFolderIsNamedAndNothingStored) {
    fs::create_directory(path("empty"));
    write("afile", "x");
    const std::string no_game = "\"" + path("empty") +
                                "\" is not taken as the Duke directory: it holds neither DUKE3D.EXE nor DUKE3D.GRP "
                                "with EDuke32 (eduke32 in the folder or on PATH)";
    struct one { std::vector<std::string> args; std::string says; };
    const one cases[] = {
        {{path("empty")}, no_game},
        {{"--duke-dir", path("empty")}, no_game},
        {{path("nowhere")}, "\"" + path("nowhere") + "\" is not taken as the Duke directory: it is not a folder that can be entered"},
        {{path("afile")}, "\"" + path("afile") + "\" is not taken as the Duke directory: it is not a folder that can be entered"},
        {{"/a\nb"}, "\"/a\\x0Ab\" is not taken as the Duke directory: it holds a line break or a byte 26, which vexm.kif cannot keep"},
        {{"--duke-dir"}, "--duke-dir needs a folder (vexm --help lists the options)"},
        {{"--play"}, "unknown option \"--play\" (vexm --help lists the options)"},
        {{"DUKE3D", "DUKE3D"}, "one Duke directory at a time, not \"DUKE3D\" and \"DUKE3D\" (vexm --help lists the options)"},
    };
    for (const one& c : cases) {
        headless_reset();
        run_result r = run([&] { vexm_start(c.args); });
        ASSERT_TRUE(r.ended()) << c.says;
        EXPECT_EQ(r.end.code, 1) << c.says;
        EXPECT_EQ(r.err, "vexm: " + c.says + "\n");
        EXPECT_EQ(headless_alerts(), std::vector<std::string>{"vexm: " + c.says});
        EXPECT_EQ(read("vexm.kif"), "\0DUKE3D"s) << c.says;
        EXPECT_EQ(headless_mode(), VGA_TEXT) << "ends before the display";
    }
}

}  // namespace
