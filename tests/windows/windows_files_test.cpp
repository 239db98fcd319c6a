// What only Windows has: drive letters, "\" paths, device names, text mode
// that must never apply, replacing renames, hidden and system files, and the
// read-only attribute on a game file during install and uninstall.
#include "harness.h"
#include "install_fixture.h"

#include "install/install.h"
#include "platform/platform.h"
#include "state/state.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace install_test;

namespace {

class WinFiles : public Headless {
protected:
    std::string bytes_on_disk(const std::string& name) const {
        std::ifstream f(path(name), std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
    void attribute(const std::string& name, DWORD add) const {
        std::wstring w = fs::path(path(name)).wstring();
        ASSERT_TRUE(SetFileAttributesW(w.c_str(), GetFileAttributesW(w.c_str()) | add)) << name;
    }
    std::vector<std::string> found(const char* mask) const {
        std::vector<std::string> v;
        ffblk f;
        for (int r = f_findfirst(mask, &f); r == 0; r = f_findnext(&f)) v.push_back(f.ff_name);
        return v;
    }
};

TEST_F(WinFiles, DriveLettersAndBothSeparators) {
    write("GAMES/DUKE3D/DUKE3D.EXE", "game");
    // The temporary folder is on a drive: its full path works from anywhere.
    std::string full = path("GAMES\\DUKE3D");
    ASSERT_EQ(full[1], ':');
    ASSERT_EQ(f_chdir("C:\\"), 0);
    EXPECT_TRUE(f_isdir(full.c_str()));
    EXPECT_TRUE(f_exists((full + "\\duke3d.exe").c_str()));
    for (const char* p : {"GAMES\\DUKE3D\\DUKE3D.EXE", "GAMES/DUKE3D/DUKE3D.EXE", "games\\Duke3d/duke3d.EXE"}) {
        ASSERT_EQ(f_chdir(dir.c_str()), 0);
        int h = f_open(p, F_READ);
        EXPECT_GE(h, 0) << p;
        EXPECT_EQ(f_length(h), 4) << p;
        f_close(h);
    }
    ASSERT_EQ(f_chdir(full.c_str()), 0);
    char cwd[4096];
    ASSERT_EQ(f_getcwd(cwd, sizeof cwd), 0);
    EXPECT_EQ(std::string(cwd), path("GAMES\\DUKE3D"));
    // The root of the current drive.
    ASSERT_EQ(f_chdir("\\"), 0);
    ASSERT_EQ(f_getcwd(cwd, sizeof cwd), 0);
    EXPECT_EQ(std::string(cwd), full.substr(0, 3));

    // Free space is the drive's; a drive that is not there is invalid.
    dfree d{};
    f_getdfree(full.c_str(), &d);
    EXPECT_NE(d.df_sclus, 0xFFFFu);
    EXPECT_LE(d.df_avail, 65535u);
    f_getdfree("Q:\\DUKE3D", &d);
    EXPECT_EQ(d.df_sclus, 0xFFFFu);
    EXPECT_FALSE(f_isdir("Q:\\DUKE3D"));
    EXPECT_LT(f_open("Q:\\DUKE3D\\DUKE3D.EXE", F_READ), 0);
}

// Device names open the device, not a file: the file services refuse them
// before anything is opened, so nothing is ever read from or written to a
// console or a port, and no file of such a name is made.
TEST_F(WinFiles, DeviceNamesAreNoFiles) {
    fs::create_directory(path("GAME"));
    write("GAME.MAP", "map");
    for (const char* p : {"NUL", "CON", "nul", "GAME\\NUL", "GAME\\AUX", "COM1", "con.txt", "Nul.Tar.Gz",
                          "GAME\\lpt1.map", "GAME\\Com9", "PRN ", "AUX .DAT", "CONOUT$", "conin$", "NUL:",
                          "COM\u00b9", "lpt0.dat", "GAME\\LPT\u00b3.con", "NUL\\GAME.MAP", "\\\\.\\NUL"}) {
        errno = 0;
        EXPECT_LT(f_open(p, F_READ), 0) << p;
        EXPECT_EQ(errno, EACCES) << p;
        EXPECT_LT(f_open(p, F_RW | F_CREATE | F_TRUNC), 0) << p;
        EXPECT_LT(f_open(p, F_RW | F_CREATE | F_EXCL), 0) << p;
        EXPECT_NE(f_unlink(p), 0) << p;
        EXPECT_FALSE(f_exists(p)) << p;
        EXPECT_FALSE(f_isfile(p)) << p;
        EXPECT_NE(f_mkdir(p), 0) << p;
        EXPECT_NE(f_rename("GAME.MAP", p), 0) << p;
        EXPECT_NE(f_replace("GAME.MAP", p), 0) << p;
        ffblk ff;
        EXPECT_NE(f_findfirst((std::string(p) + "\\*.MAP").c_str(), &ff), 0) << p;
    }
    // Names that only begin like one are files.
    for (const char* p : {"CONSOLE.TXT", "GAME\\COM10", "NULL", "LPT10.MAP", "AUXX", "CON_1"}) {
        int h = f_open(p, F_RW | F_CREATE | F_EXCL);
        EXPECT_GE(h, 0) << p;
        if (h >= 0) f_close(h);
    }
    EXPECT_TRUE(fs::exists(path("GAME\\COM10")));
    EXPECT_EQ(read("GAME.MAP"), "map");
}

// Every file is binary: no "\n" becomes "\r\n", no Ctrl+Z ends a file early.
TEST_F(WinFiles, BytesGoInAndOutUnchanged) {
    const std::string bytes("line\nnext\r\nend\x1a after\n\0z", 24);
    int h = f_open("DATA.BIN", F_RW | F_CREATE | F_TRUNC);
    ASSERT_GE(h, 0);
    EXPECT_EQ(f_write(h, bytes.data(), unsigned(bytes.size())), int(bytes.size()));
    EXPECT_EQ(f_tell(h), long(bytes.size()));
    f_close(h);
    EXPECT_EQ(bytes_on_disk("DATA.BIN"), bytes);

    write("IN.BIN", bytes);
    h = f_open("IN.BIN", F_READ);
    ASSERT_GE(h, 0);
    EXPECT_EQ(f_length(h), long(bytes.size()));
    char buf[64] = {};
    EXPECT_EQ(f_read(h, buf, sizeof buf), int(bytes.size()));
    EXPECT_EQ(std::string(buf, bytes.size()), bytes);
    EXPECT_EQ(f_seek(h, 5, F_SEEK_SET), 5);
    EXPECT_EQ(f_read(h, buf, 5), 5);
    EXPECT_EQ(std::string(buf, 5), "next\r");
    f_close(h);

    // The install-state file, written by the program, byte for byte.
    write("vexm.kif", std::string("\0NOT SPECIFIED\0", 15));
    putdukedir(1, "C:\\GAMES\\DUKE3D\n");
    EXPECT_EQ(bytes_on_disk("vexm.kif"), "\1C:\\GAMES\\DUKE3D\n");
}

TEST_F(WinFiles, RenameNeverReplacesAndReplaceDoes) {
    write("a.tmp", "new");
    write("GAME.CON", "old");
    EXPECT_NE(f_rename("a.tmp", "game.con"), 0);
    EXPECT_LT(f_open("GAME.CON", F_RW | F_CREATE | F_EXCL), 0);
    EXPECT_EQ(read("GAME.CON"), "old");
    EXPECT_EQ(f_replace("a.tmp", "game.con"), 0);
    EXPECT_EQ(read("GAME.CON"), "new");
    EXPECT_FALSE(fs::exists(path("a.tmp")));

    // A read-only file is not replaced, and nothing changes.
    write("b.tmp", "newer");
    attribute("GAME.CON", FILE_ATTRIBUTE_READONLY);
    EXPECT_NE(f_replace("b.tmp", "GAME.CON"), 0);
    EXPECT_NE(f_replace_exact("b.tmp", "GAME.CON"), 0);
    EXPECT_EQ(read("GAME.CON"), "new");
    EXPECT_EQ(read("b.tmp"), "newer");

    // The exact name is taken even when the file replaced is spelt otherwise.
    write("user.con", "episode");
    write("c.tmp", "saved");
    EXPECT_EQ(f_replace_exact("c.tmp", "USER.CON"), 0);
    EXPECT_TRUE(exists("USER.CON"));
    EXPECT_FALSE(exists("user.con"));
    EXPECT_EQ(read("USER.CON"), "saved");
}

TEST_F(WinFiles, ListingSkipsHiddenSystemAndShortAliases) {
    for (const char* n : {"B.MAP", "a.map", "c.MAP", "hidden.map", "system.map", "a long name.mapx", "x.map.bak"})
        write(std::string("GAME/") + n, "m");
    fs::create_directory(path("GAME/folder.map"));
    attribute("GAME/hidden.map", FILE_ATTRIBUTE_HIDDEN);
    attribute("GAME/system.map", FILE_ATTRIBUTE_SYSTEM);
    const std::vector<std::string> want = {"a.map", "B.MAP", "c.MAP"};
    EXPECT_EQ(found("GAME\\*.map"), want);
    EXPECT_EQ(found("game/*.MAP"), want);
    EXPECT_EQ(found((path("GAME") + "\\?.map").c_str()), want);
    EXPECT_TRUE(found("NOWHERE\\*.map").empty());
}

// Names outside ASCII: the program's paths are UTF-8, the names on disk the
// same characters (the wide-character API), never the bytes of a code page.
TEST_F(WinFiles, NamesOutsideAsciiEverywhere) {
    const std::string folder = "Sp\xC3\xA4ter \xE6\xB8\xB8\xE6\x88\xB2";     // "Später 游戲"
    const std::string file = "K\xC3\xA4se.map";                                    // "Käse.map"
    ASSERT_EQ(f_mkdir(folder.c_str()), 0);
    EXPECT_TRUE(fs::is_directory(fs::path(dir) / fs::path(u8"Sp\u00e4ter \u6e38\u6232")));
    int h = f_open((folder + "\\" + file).c_str(), F_RW | F_CREATE | F_EXCL);
    ASSERT_GE(h, 0);
    EXPECT_EQ(f_write(h, "map", 3), 3);
    f_close(h);
    EXPECT_TRUE(fs::exists(fs::path(dir) / fs::path(u8"Sp\u00e4ter \u6e38\u6232") / fs::path(u8"K\u00e4se.map")));
    // Listed, looked up ignoring case, renamed and found as the current folder.
    EXPECT_EQ(found((folder + "\\*.MAP").c_str()), std::vector<std::string>{file});
    EXPECT_TRUE(f_isfile((folder + "/k\xC3\xA4SE.MAP").c_str()));
    EXPECT_EQ(f_rename((folder + "\\" + file).c_str(), (folder + "\\\xC3\x9C.map").c_str()), 0);  // "Ü.map"
    EXPECT_EQ(found((folder + "\\*.map").c_str()), std::vector<std::string>{"\xC3\x9C.map"});
    ASSERT_EQ(f_chdir(folder.c_str()), 0);
    char cwd[4096];
    ASSERT_EQ(f_getcwd(cwd, sizeof cwd), 0);
    EXPECT_EQ(std::string(cwd), path(folder));
    char name[256];
    ASSERT_EQ(f_realname("\xC3\xBC.MAP", name, sizeof name), 0);
    EXPECT_EQ(std::string(name), "\xC3\x9C.map");
}

// The game folder's lock is the folder's, whatever the spelling of its path:
// a second copy of vexm (here another spelling in this process) is refused.
class WinLock : public Installer {};

TEST_F(WinLock, FolderLockMeetsEverySpelling) {
    write_game();
    write("vexm.kgf", grp::episode_file());
    int h = f_lockdir(path("duke3d").c_str());
    ASSERT_GE(h, 0);
    EXPECT_EQ(f_lockdir("DUKE3D\\"), -2);
    EXPECT_EQ(f_lockdir("NOWHERE"), -1);
    const auto before = game();
    auto o = run([] { install(0); });
    EXPECT_TRUE(o.ended());
    EXPECT_EQ(o.end.code, 1);
    EXPECT_NE(o.out.find("Another copy of vexm is installing or uninstalling in DUKE3D"), std::string::npos) << o.out;
    EXPECT_EQ(game(), before);
    f_unlockdir(h);
    h = f_lockdir("DUKE3D");
    EXPECT_GE(h, 0);
    f_unlockdir(h);
}

// A game file with the read-only attribute: Windows refuses to delete or
// replace it. Whatever the install and uninstall manage, every game file
// stays in the game folder or among the saved copies, and once the
// attribute is gone an uninstall brings the folder back as it was.
class WinReadOnly : public Installer {
protected:
    void SetUp() override {
        Installer::SetUp();
        write_game();
        write("vexm.kgf", grp::episode_file());
    }
    void nothing_lost(const char* when) {
        auto g = game();
        for (const auto& [name, data] : game_files())
            EXPECT_TRUE(g[name] == data || g["vexm_bu/" + name] == data) << name << " " << when;
    }
    void set_readonly(const std::string& name, bool on) const {
        std::wstring w = fs::path(path("DUKE3D/" + name)).wstring();
        DWORD a = GetFileAttributesW(w.c_str());
        SetFileAttributesW(w.c_str(), on ? (a | FILE_ATTRIBUTE_READONLY) : (a & ~DWORD(FILE_ATTRIBUTE_READONLY)));
    }
};

TEST_F(WinReadOnly, GameFileKeptThroughInstallAndUninstall) {
    struct one {
        const char* name;
        int install_code;    // -1: the install ends normally
        int uninstall_code;  // -1: the uninstall ends normally
        const char* message;
    };
    const one cases[] = {
        // A game script cannot be cleared for the episode's.
        {"GAME.CON", 1, -1, "Error deleting file GAME.CON"},
        // A map the episode replaces: the extraction cannot put it in place.
        {"E1L1.MAP", 1, -1, "Error creating target file e1l1.map"},
    };
    for (const one& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(path("DUKE3D"));
        write_game();
        set_flag(0);
        const auto before = game();
        set_readonly(c.name, true);

        auto o = run([] { install(0); });
        EXPECT_EQ(o.ended() ? o.end.code : -1, c.install_code) << o.out;
        nothing_lost("after the install");
        if (inst_stat == 1) {
            o = run([] { uninstall(); });
            EXPECT_EQ(o.ended() ? o.end.code : -1, c.uninstall_code) << o.out;
            nothing_lost("after the uninstall");
        }
        if (c.install_code >= 0 || c.uninstall_code >= 0) {
            std::string all = o.out;
            EXPECT_NE(all.find(c.message), std::string::npos) << all;
        }

        set_readonly(c.name, false);
        if (inst_stat == 0 && fs::exists(path("DUKE3D/vexm_bu"))) {
            // An install cut short: finished, then undone.
            run([] { install(0); });
            EXPECT_EQ(inst_stat, 1);
        }
        if (inst_stat == 1) run([] { uninstall(); });
        EXPECT_EQ(inst_stat, 0);
        EXPECT_EQ(game(), before);
    }
}

}  // namespace
