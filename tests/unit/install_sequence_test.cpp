// Install and uninstall against real folders: what ends up where, the texts,
// and the ends that must leave every game file recoverable.
#include "install_fixture.h"

using namespace install_test;

namespace {

class Sequence : public Installer {
protected:
    void SetUp() override {
        Installer::SetUp();
        write_game();
        write("vexm.kgf", grp::episode_file());
    }
    static bool managed(const std::string& name) { return name != "DUKE3D.EXE" && name != "PLAYER.CFG"; }
};

TEST_F(Sequence, InstallThenUninstallRestoresTheFolder) {
    for (int version : {0, 1}) {
        SCOPED_TRACE(version);
        const auto before = game();
        install(version);
        EXPECT_EQ(inst_stat, 1);
        EXPECT_EQ(flag_on_disk(), 1);
        EXPECT_EQ(read("vexm.kif").substr(1), "DUKE3D");

        auto g = game();
        // Saved copies under the names the game files have.
        for (const auto& [name, data] : game_files())
            if (managed(name)) {
                EXPECT_EQ(g["vexm_bu/" + name], data) << name;
            }
        // Episode files replace game files of the same name, whatever the case.
        EXPECT_EQ(g["E1L1.MAP"], grp::data_of("e1l1.map"));
        EXPECT_EQ(g["e1l3.map"], grp::data_of("e1l3.map"));
        EXPECT_EQ(g["TILES000.ART"], grp::data_of("tiles000.art"));
        EXPECT_EQ(g.count("e1l1.map") + g.count("tiles000.art") + g.count("E1L3.MAP"), 0u);
        EXPECT_EQ(g["vexm4.mid"], grp::data_of("vexm4.mid"));
        // The chosen script set in place, the other under its own names.
        const char* chosen = version == 0 ? "vexm" : "vexp";
        const char* other = version == 0 ? "vexp" : "vexm";
        for (std::string s : {"defs", "game", "user"}) {
            EXPECT_EQ(g[s + ".con"], grp::data_of(chosen + s + ".con"));
            EXPECT_EQ(g.count(chosen + s + ".con"), 0u);
            EXPECT_EQ(g[other + s + ".con"], grp::data_of(other + s + ".con"));
        }
        EXPECT_EQ(g.count("DEFS.CON") + g.count("GAME.CON") + g.count("USER.CON"), 0u);
        EXPECT_EQ(g["PLAYER.CFG"], "the player's settings");

        uninstall();
        EXPECT_EQ(inst_stat, 0);
        EXPECT_EQ(flag_on_disk(), 0);
        EXPECT_EQ(game(), before);
    }
}

TEST_F(Sequence, InstallScreen) {
    long presents = headless_presents();
    install(1);
    EXPECT_GT(headless_presents() - presents, 400);  // typed letter by letter
    struct line {
        int y;
        const char* text;
        int col;
    };
    const line lines[] = {
        {20, "^INSTALLATION FOR V1.4/V1.5 WILL NOW COMMENCE^", 2},
        {40, "BACKING UP CONFLICTING FILES...", 2},
        {50, "INSTALLING AND EXTRACTING NEW FILES...", 2},
        {60, "100%", 2},
        {180, "^DONE^", 1},
        {80, "^PLEASE NOTE THAT VEXMOOR IS NOW FULLY INSTALLED^", 2},
        {100, "IN FUTURE, THERE IS NO NEED TO LOAD THIS PROGRAM TO PLAY", 2},
        {110, "THE NEW LEVELS. SIMPLY RUNNING DUKE AS NORMAL WILL USE", 2},
        {120, "OUR MODIFICATIONS AUTOMATICALLY.", 2},
        {140, "IT WILL REMAIN THIS WAY UNTIL YOU SELECT UNINSTALL FROM THE MAIN MENU", 2},
        {160, "^PLEASE DO NOT ATTEMPT TO REMOVE THE FILES ANY OTHER WAY^", 2},
    };
    for (const line& l : lines) EXPECT_TRUE(drawn(vidmem, 160, l.y, l.text, l.col, align::centred)) << l.text;

    fs::remove_all(path("DUKE3D"));
    fs::create_directory(path("DUKE3D"));
    set_flag(0);
    // The installer screen starts from its picture, not from the last texts.
    std::memset(virmem, 0, 64000);
    install(0);
    EXPECT_TRUE(drawn(vidmem, 160, 20, "^INSTALLATION FOR V1.3D WILL NOW COMMENCE^", 2, align::centred));

    std::memset(vidmem, 0, 64000);
    uninstall();
    EXPECT_TRUE(drawn(vidmem, 160, 180, "^DONE^", 1, align::centred));
}

// A script the game did not have as a loose file goes with the uninstall,
// unless the player has changed it since the install.
TEST_F(Sequence, GameScriptWithoutCopy) {
    const auto before_all = game();
    fs::remove(path("DUKE3D/USER.CON"));
    fs::remove(path("DUKE3D/GAME.CON"));
    const auto before = game();
    install(0);
    write("DUKE3D/game.con", "the player's own changes");
    uninstall();
    auto g = game();
    EXPECT_EQ(g.count("user.con"), 0u);
    EXPECT_EQ(g["game.con"], "the player's own changes");
    g.erase("game.con");
    EXPECT_EQ(g, before);
}

TEST_F(Sequence, ForeignFileInTheBackupFolderSurvives) {
    write("DUKE3D/vexm_bu/NOTES.TXT", "mine");
    install(0);
    uninstall();
    auto g = game();
    EXPECT_EQ(g["vexm_bu/NOTES.TXT"], "mine");
    EXPECT_EQ(g.count("vexm_bu/DEFS.CON"), 0u);
    EXPECT_EQ(g["DEFS.CON"], "game defs\n");
}

// The common case: the game keeps its scripts in its own archive. The
// uninstall takes everything the install put there away again.
TEST_F(Sequence, EmptyGameFolder) {
    fs::remove_all(path("DUKE3D"));
    fs::create_directory(path("DUKE3D"));
    install(0);
    auto g = game();
    EXPECT_EQ(g["defs.con"], grp::data_of("vexmdefs.con"));
    EXPECT_EQ(g.count("vexm_bu/vexm.lst"), 1u);  // only the list: nothing to save
    EXPECT_EQ(g.size(), 23u + 2u);
    uninstall();
    EXPECT_TRUE(game().empty());
}

// A Duke directory that has gone since it was chosen is named as such, by
// the install and by the uninstall.
TEST_F(Sequence, DukeDirectoryMissing) {
    fs::remove_all(path("DUKE3D"));
    for (int flag : {0, 1}) {
        set_flag(flag);
        auto o = run([flag] {
            if (flag == 0) install(0);
            else uninstall();
        });
        EXPECT_EQ(o.end.code, 1);
        EXPECT_EQ(o.out, "\nThe Duke directory DUKE3D cannot be found\n");
        EXPECT_FALSE(exists("DUKE3D"));
        EXPECT_EQ(flag_on_disk(), flag);
    }
}

// No group file, or one that cannot be read: nothing is touched.
TEST_F(Sequence, MissingGroupFile) {
    const auto before = game();
    fs::remove(path("vexm.kgf"));
    auto o = run([] { install(0); });
    EXPECT_EQ(o.end.code, 1);
    EXPECT_EQ(o.out, "\nThe group file vexm.kgf was not found: nothing was installed\n");
    EXPECT_EQ(headless_mode(), VGA_TEXT);
    EXPECT_EQ(game(), before);
    EXPECT_EQ(flag_on_disk(), 0);

    fs::create_directory(path("vexm.kgf"));
    o = run([] { install(0); });
    EXPECT_EQ(o.end.code, 1);
    EXPECT_EQ(o.out, "\nError opening file vexm.kgf for extracting\n");
    EXPECT_EQ(game(), before);
    EXPECT_EQ(flag_on_disk(), 0);
}

// A copy already in the backup folder is the game's own file: an install
// that finds one keeps it, whatever the game folder holds now.
TEST_F(Sequence, InstallKeepsCopiesAlreadySaved) {
    const auto before = game();
    write("DUKE3D/vexm_bu/DEFS.CON", "game defs\n");
    write("DUKE3D/vexm_bu/E1L1.MAP", std::string(513, 'm'));
    write("DUKE3D/DEFS.CON", grp::data_of("vexmdefs.con"));  // left by an earlier install
    write("DUKE3D/E1L1.MAP", grp::data_of("e1l1.map"));
    install(0);
    EXPECT_EQ(read("DUKE3D/vexm_bu/DEFS.CON"), "game defs\n");
    EXPECT_EQ(read("DUKE3D/vexm_bu/E1L1.MAP"), std::string(513, 'm'));
    uninstall();
    EXPECT_EQ(game(), before);
}

// The flag comes down last, once the game's files are back and their
// copies gone: an uninstall stopped before then is finished by running it
// again, as the flag still says.
TEST_F(Sequence, UninstallClearsTheFlagLast) {
    const auto before = game();
    install(0);
    fs::remove(path("vexm.kif"));  // the flag cannot be written
    auto o = run([] { uninstall(); });
    EXPECT_EQ(o.end.code, 1);
    EXPECT_EQ(o.out, "\nFile error : vexm.kif could not be opened\n");
    EXPECT_EQ(game(), before);  // restored, copies gone
    set_flag(1);
    o = run([] { uninstall(); });
    EXPECT_TRUE(o.returned()) << o.out;
    EXPECT_EQ(game(), before);
    EXPECT_EQ(flag_on_disk(), 0);
}

TEST_F(Sequence, FlagRewriteErrors) {
    fs::remove(path("vexm.kif"));
    auto o = run([] { install(0); });
    EXPECT_EQ(o.end.code, 1);
    EXPECT_EQ(o.out, "\nFile error : vexm.kif could not be opened\n");
    EXPECT_EQ(headless_mode(), VGA_TEXT);

    // The byte itself not written: the last three file operations of an
    // install open, write and close vexm.kif.
    fs::remove_all(path("DUKE3D"));
    write_game();
    set_flag(0);
    fault_at(1000000, FAULT_FAIL);
    install(0);
    long ops = fault_ops();
    uninstall();
    for (long n : {ops - 1, ops}) {
        set_flag(0);
        fault_at(n, FAULT_FAIL);
        o = run([] { install(0); });
        EXPECT_EQ(o.end.code, 1);
        EXPECT_EQ(o.out, "\nError writing to the file vexm.kif\n");
        set_flag(1);
        uninstall();
    }
}

// A backup folder that cannot be made is reported before anything changes.
TEST_F(Sequence, BackupFolderThatCannotBeMade) {
    write("DUKE3D/vexm_bu", "a file in the way");
    const auto before = game();
    auto o = run([] { install(0); });
    EXPECT_EQ(o.end.code, 1);
    EXPECT_EQ(o.out, host_text("\nDUKE3D/vexm_bu is not a folder: nothing was changed\n"
                               "Please move it away and run vexm again\n"));
    EXPECT_EQ(game(), before);
}

// An unsound group file stops the install before the game folder changes.
TEST_F(Sequence, UnsoundGroupFileChangesNothing) {
    const auto before = game();
    auto entries = grp::episode();
    entries[20].name = "../../x.con";
    write("vexm.kgf", grp::file(entries));
    auto o = run([] { install(0); });
    EXPECT_EQ(o.end.code, 1);
    EXPECT_EQ(o.out, "\nGroup file vexm.kgf: entry 21 is named \"../../x.con\", which is not a plain file name\n");
    EXPECT_EQ(game(), before);

    entries = grp::episode();
    std::string g = grp::file(entries);
    write("vexm.kgf", g.substr(0, g.size() - 1));  // the last entry's data cut short
    o = run([] { install(0); });
    EXPECT_EQ(o.end.code, 1);
    EXPECT_EQ(o.out, "\nGroup file vexm.kgf ends early, inside the data of entry 23 (vexpuser.con)\n");
    EXPECT_EQ(game(), before);
    EXPECT_EQ(flag_on_disk(), 0);
}

}  // namespace
