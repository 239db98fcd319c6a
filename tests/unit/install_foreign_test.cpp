// What the sequences never do: delete a file the install did not put there,
// trust a backup list the folder contradicts, take a folder they cannot read
// for an empty one, remove a file only because its name looks temporary, or
// bring a game file back as something else than it was.
#include "install_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace install_test;

namespace {

class Foreign : public Installer {
public:
    using Headless::path;
    using Headless::read;
    using Headless::write;

protected:
    void SetUp() override {
        Installer::SetUp();
        write_game();
        write("vexm.kgf", grp::episode_file());
    }
    // The game's own copies of the episode's map and tile names, as a
    // second game folder holds them.
    void write_other_game() {
        for (int k = 1; k <= 7; ++k) write("DUKE3D/E1L" + std::to_string(k) + ".MAP", "the game's map " + std::to_string(k));
        for (int k = 0; k <= 2; ++k) write("DUKE3D/TILES00" + std::to_string(k) + ".ART", "the game's tiles");
    }
public:
    std::string list_path() const { return "DUKE3D/vexm_bu/vexm.lst"; }
    void install_ok(int version = 0) {
        auto o = run([version] { install(version); });
        ASSERT_TRUE(o.returned()) << o.out;
    }

protected:
    run_result uninstall_run() {
        inst_stat = 1;
        return run([] { uninstall(); });
    }
};

// The flag says installed, but this folder never had the episode (another
// folder chosen since, or the backup folder deleted): nothing is deleted,
// and the flag comes down so that the menu tells the truth.
TEST_F(Foreign, UninstallWhereNothingWasInstalled) {
    write_other_game();
    const auto before = game();
    set_flag(1);
    auto o = uninstall_run();
    ASSERT_TRUE(o.returned()) << o.out;
    EXPECT_EQ(game(), before);
    EXPECT_EQ(flag_on_disk(), 0);
    EXPECT_TRUE(drawn(vidmem, 160, 170, "NOTHING OF VEXMOOR IS INSTALLED THERE: NOTHING WAS CHANGED", 2, align::centred));
}

// No list (deleted by the player), but the episode in place: what equals
// the group file's entries goes, the rest is kept and named.
TEST_F(Foreign, UninstallWithoutAListDeletesOnlyTheGroupsBytes) {
    POSIX_ONLY("Windows forbids names differing only in case");
    install_ok();
    fs::remove_all(path("DUKE3D/vexm_bu"));
    write("DUKE3D/e1l2.map", "the player's own e1l2");  // beside E1L2.MAP, the episode's
    write("DUKE3D/TILES010.ART", "another mod's tiles");
    auto o = uninstall_run();
    ASSERT_TRUE(o.returned()) << o.out;
    auto g = game();
    EXPECT_EQ(g["e1l2.map"], "the player's own e1l2");
    EXPECT_EQ(g["TILES010.ART"], "another mod's tiles");
    EXPECT_EQ(g.count("E1L2.MAP") + g.count("vexm1.mid") + g.count("defs.con") + g.count("vexpdefs.con"), 0u);
    EXPECT_EQ(g["DUKE3D.EXE"], "the game");
    EXPECT_EQ(o.out, "Kept in DUKE3D, not put there by the install: TILES010.ART e1l2.map\n");
    EXPECT_TRUE(drawn(vidmem, 160, 170, "KEPT, NOT PUT THERE BY THE INSTALL: TILES010.ART E1L2.MAP", 2, align::centred));
    EXPECT_EQ(flag_on_disk(), 0);
}

// Files of the episode's names added after the install, and scripts the
// player changed, survive the uninstall; everything else comes back.
TEST_F(Foreign, FilesAddedAfterTheInstallAreKept) {
    const auto before = game();
    install_ok();
    write("DUKE3D/TILES010.ART", "another mod's tiles");
    write("DUKE3D/e1l5.map", "beside E1L5.MAP");
    write("DUKE3D/vexpgame.con", "edited");
    auto o = uninstall_run();
    ASSERT_TRUE(o.returned()) << o.out;
    auto want = before;
    want["TILES010.ART"] = "another mod's tiles";
    want["e1l5.map"] = "beside E1L5.MAP";
    want["vexpgame.con"] = "edited";
    EXPECT_EQ(game(), want);
}

// A game file of an episode's name that another program added, where the
// folder's times do not show it (a change in the tick of this program's
// last one), is still saved before the install writes over it.
TEST_F(Foreign, AFileAddedUnseenIsSavedAllTheSame) {
    const auto before = game();
    install_ok();
    ASSERT_TRUE(uninstall_run().returned());
    unseen_changes(true);
    write("DUKE3D/VEXM1.MID", "the player's own music");
    write("DUKE3D/vexpgame.con", "the player's own script");
    install_ok();
    auto o = uninstall_run();
    ASSERT_TRUE(o.returned()) << o.out;
    auto want = before;
    want["VEXM1.MID"] = "the player's own music";
    want["vexpgame.con"] = "the player's own script";
    EXPECT_EQ(game(), want);
}

// A folder that cannot be read is not an empty one: the sequence stops
// before anything changes.
TEST_F(Foreign, FolderThatCannotBeRead) {
    const auto before = game();
    fault_on(OP_LIST, 1, FAULT_FAIL);
    auto o = run([] { install(0); });
    EXPECT_EQ(o.end.code, 1);
    EXPECT_EQ(o.out, "\nThe folder DUKE3D cannot be read: nothing was changed\n");
    EXPECT_EQ(game(), before);

    install_ok();
    const auto installed = game();
    for (long n : {1, 2}) {  // the game folder, then the backup folder
        fault_on(OP_LIST, n, FAULT_FAIL);
        o = uninstall_run();
        EXPECT_EQ(o.end.code, 1) << n;
        EXPECT_EQ(game(), installed) << n;
        EXPECT_EQ(flag_on_disk(), 1) << n;
    }
    fault_at(0, 0);
    o = uninstall_run();
    EXPECT_TRUE(o.returned()) << o.out;
    EXPECT_EQ(game(), before);
}

// Lists the folder contradicts are refused, naming what is wrong, with
// nothing changed.
TEST_F(Foreign, ListsThatContradictTheFolder) {
    struct one {
        const char* what;
        int flag;
        std::function<void(Foreign&)> arrange;
        bool installing;
        const char* says;
    };
    const one cases[] = {
        {"an install under way that saved nothing, on the game's files", 0,
         [](Foreign& t) { t.write(t.list_path(), "VEXM BACKUP LIST 2\nPHASE INSTALLING\n"); }, true,
         "DEFS.CON is neither saved nor a file of the episode"},
        {"the game's files said to be back on an installed folder", 0,
         [](Foreign& t) {
             t.install_ok();
             std::string l = t.read(t.list_path());
             t.write(t.list_path(), l.replace(l.find("INSTALLED\n"), 10, "RESTORED\n"));
         },
         true, "E1L1.MAP is a file of the episode, yet the list says the game's files are back"},
        {"a saved copy gone from an installed folder", 1,
         [](Foreign& t) {
             t.install_ok();
             fs::remove(t.path("DUKE3D/vexm_bu/E1L2.MAP"));
         },
         false, "E1L2.MAP has no saved copy"},
    };
    for (const one& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path("DUKE3D"));
        write_game();
        c.arrange(*this);
        set_flag(c.flag);
        const auto before = game();
        auto o = run([&c] {
            if (c.installing) install(0);
            else uninstall();
        });
        EXPECT_EQ(o.end.code, 1);
        EXPECT_EQ(o.out, host_text(std::string("\nThe backup list DUKE3D/vexm_bu/vexm.lst does not match the Duke "
                                               "directory: ") + c.says + "\nNothing was changed\n"));
        EXPECT_EQ(game(), before);
        EXPECT_EQ(flag_on_disk(), c.flag);
    }
}

// A copy the list does not name (its line lost) is still one of the game's
// files: the uninstall brings it back.
TEST_F(Foreign, CopyWithoutItsLineIsRestored) {
    const auto before = game();
    install_ok();
    std::string l = read(list_path());
    l.erase(l.find("ORIGINAL E1L2.MAP\n"), 18);
    write(list_path(), l);
    auto o = uninstall_run();
    ASSERT_TRUE(o.returned()) << o.out;
    EXPECT_EQ(game(), before);
}

// Only the program's own temporary names go.
TEST_F(Foreign, OnlyOwnTemporaryFilesAreRemoved) {
    const char* keep[] = {"VEXM-NOTES.TMP", "vexm-notes.tmp", "VEXM-123.TMP", "vexm-12.tmp.txt", "vexm-.tmp", "vexm-1-.tmp"};
    for (const char* n : keep) write(std::string("DUKE3D/") + n, "the player's");
    write("DUKE3D/vexm-4242.tmp", "left by a stopped run");
    write("DUKE3D/vexm-4242-3.tmp", "left by a stopped run");
    install_ok();
    for (const char* n : keep) EXPECT_EQ(read(std::string("DUKE3D/") + n), "the player's") << n;
    EXPECT_FALSE(exists("DUKE3D/vexm-4242.tmp"));
    EXPECT_FALSE(exists("DUKE3D/vexm-4242-3.tmp"));
}

// A restored game file is the original: bytes, permissions, times, a
// symbolic link as a link, and the same file where the player had another
// name for it; a copy made where a second name cannot be had keeps the
// permissions and times too.
TEST_F(Foreign, RestoredFilesAreWhatTheyWere) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links, permission bits and nanosecond times need a POSIX host";
#else
    write("outside.art", "tiles kept elsewhere");
    fs::remove(path("DUKE3D/TILES000.ART"));
    fs::create_symlink(path("outside.art"), path("DUKE3D/TILES000.ART"));
    chmod(path("DUKE3D/E1L1.MAP").c_str(), 0600);
    chmod(path("DUKE3D/DEFS.CON").c_str(), 0640);
    chmod(path("DUKE3D/E1L2.MAP").c_str(), 0444);
    fs::create_hard_link(path("DUKE3D/USER.CON"), path("DUKE3D/USERCOPY.CFG"));
    timespec times[2] = {{978307200, 123456789}, {978307200, 987654321}};  // 2001
    for (const char* n : {"E1L1.MAP", "E1L2.MAP", "GAME.CON", "DEFS.CON"}) utimensat(AT_FDCWD, path(std::string("DUKE3D/") + n).c_str(), times, 0);
    struct stat user;
    ASSERT_EQ(stat(path("DUKE3D/USER.CON").c_str(), &user), 0);
    const auto before = game();

    for (bool links : {true, false}) {
        SCOPED_TRACE(links ? "saved as second names" : "saved as copies");
        // The first save and the first restore (DEFS.CON, first in order)
        // fall back to a copy.
        if (!links) fault_on(OP_LINK, 1, FAULT_FAIL);
        install_ok();
        EXPECT_TRUE(fs::is_symlink(path("DUKE3D/vexm_bu/TILES000.ART")) || !links);
        fault_at(0, 0);
        if (!links) fault_on(OP_LINK, 1, FAULT_FAIL);
        auto o = uninstall_run();
        ASSERT_TRUE(o.returned()) << o.out;
        fault_at(0, 0);
        EXPECT_EQ(game(), before);
        struct stat st;
        ASSERT_EQ(stat(path("DUKE3D/E1L1.MAP").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(st.st_mtim.tv_sec, 978307200);
        EXPECT_EQ(st.st_mtim.tv_nsec, 987654321);
        ASSERT_EQ(stat(path("DUKE3D/E1L2.MAP").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0444u);
        ASSERT_EQ(stat(path("DUKE3D/DEFS.CON").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
        EXPECT_EQ(st.st_mtim.tv_sec, 978307200);
        EXPECT_EQ(st.st_mtim.tv_nsec, 987654321);
        ASSERT_EQ(stat(path("DUKE3D/GAME.CON").c_str(), &st), 0);
        EXPECT_EQ(st.st_mtim.tv_sec, 978307200);
        EXPECT_TRUE(fs::is_symlink(path("DUKE3D/TILES000.ART")) || !links);
        ASSERT_EQ(stat(path("DUKE3D/USER.CON").c_str(), &st), 0);
        if (links) {
            EXPECT_EQ(st.st_ino, user.st_ino);  // the player's second name still names it
            EXPECT_EQ(st.st_nlink, 2u);
        }
    }
#endif
}

// Numbers in the list that no list of this program holds are refused like
// any other malformed line.
TEST_F(Foreign, ListNumbersOutOfRange) {
    const char* lines[] = {
        "INSTALLED e1l1.map 99999999999999999999 0000000000000000",
        "INSTALLED e1l1.map 12 10000000000000000f",
        "INSTALLED e1l1.map -1 0000000000000000",
        "INSTALLED e1l1.map +12 0000000000000000",
        "INSTALLED e1l1.map 12 0000000000000000 1 99999999999999999999",
        "INSTALLED e1l1.map 12  0000000000000000",
        "INSTALLED e1l1.map 12 00000000000000g0",
    };
    write("DUKE3D/vexm_bu/DEFS.CON", "x");
    for (const char* l : lines) {
        SCOPED_TRACE(l);
        write(list_path(), std::string("VEXM BACKUP LIST 2\nPHASE INSTALLED\n") + l + "\n");
        set_flag(1);
        const auto before = game();
        auto o = uninstall_run();
        EXPECT_EQ(o.end.code, 1);
        EXPECT_EQ(o.out, host_text("\nThe backup list DUKE3D/vexm_bu/vexm.lst cannot be read: nothing was changed\n"));
        EXPECT_EQ(game(), before);
    }
}

}  // namespace
