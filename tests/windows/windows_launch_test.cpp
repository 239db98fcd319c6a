// Starting the game on Windows: command lines quoted so that no map name
// adds an argument, programs found as Windows finds them, the game folder's
// own program, and a DOS copy of the game through DOSBox.
#include "harness.h"

#include "platform/platform.h"
#include "platform/win32/launch.h"
#include "support/run.h"
#include "shell/shell.h"
#include "state/state.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string mz_only() {
    std::string h(64, '\0');
    h[0] = 'M';
    h[1] = 'Z';
    return h + "a DOS game";
}

TEST(WinCommandLine, EachArgumentComesBackWhole) {
    const wchar_t* args[] = {L"plain", L"E1L1.MAP", L"", L"my map.map", L"a\"b", L"say \"hi\"", L"trailing\\",
                             L"dir with blank\\", L"back\\\\\"quote", L"tab\there", L"\\\\server\\share",
                             L"x\" \"y", L"\"", L"\\\"", L"new\nline", L"caf\u00e9.map"};
    for (const wchar_t* a : args) {
        std::wstring line = L"duke3d.exe map " + quote_argument(a);
        int n = 0;
        wchar_t** argv = CommandLineToArgvW(line.c_str(), &n);
        ASSERT_NE(argv, nullptr);
        EXPECT_EQ(n, 3) << fs::path(line).string();
        if (n == 3) {
            EXPECT_EQ(std::wstring(argv[2]), a) << fs::path(line).string();
        }
        LocalFree(argv);
    }
    EXPECT_EQ(quote_argument(L"E1L1.MAP"), L"E1L1.MAP");   // plain words stay as they are
}

class WinLaunch : public Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        const char* p = std::getenv("PATH");
        old_path = p ? p : "";
    }
    void TearDown() override {
        _putenv_s("PATH", old_path.c_str());
        Headless::TearDown();
    }
    run_result launch(const char* request) {
        std::strcpy(dukedir, path("GAME").c_str());
        std::strcpy(launchmap, request);
        return run([] {
            prog_atexit(launch_duke, false);
            prog_exit(0);
        });
    }
    std::string found(const char* folder, const char* name) {
        char p[4096];
        return prog_find(folder, name, p, sizeof p) == 0 ? p : "";
    }
    std::string old_path;
};

// Programs are Windows programs found by their name or with ".exe", in a
// folder or in the absolute folders of PATH (";" between them, quotes
// allowed); the current folder is never searched by accident.
TEST_F(WinLaunch, ProgramsAreFoundAsWindowsFindsThem) {
    write("rel/dosbox.exe", host_program());
    write("on path/DOSBox.exe", host_program());
    write("not a program/dosbox.exe", "MZ only");
    write("GAME/DOSBox/DOSBox.exe", host_program());
    ASSERT_EQ(f_chdir(path("GAME").c_str()), 0);
    std::string list = "rel;;" + path("nothere") + ";" + path("not a program") + ";\"" + path("on path") + "\"";
    _putenv_s("PATH", list.c_str());
    EXPECT_EQ(fs::path(found(nullptr, "dosbox")), fs::path(path("on path/DOSBox.exe")));
    EXPECT_EQ(fs::path(found(nullptr, "dosbox.exe")), fs::path(path("on path/DOSBox.exe")));
    _putenv_s("PATH", "rel;.;DOSBox");
    EXPECT_EQ(found(nullptr, "dosbox"), "");
    EXPECT_EQ(found("DOSBox", "dosbox"), "DOSBox/DOSBox.exe");
    EXPECT_EQ(found("DOSBox", "dosbox.com"), "");
    EXPECT_EQ(found(".", "DOSBox\\DOSBox.exe"), "");   // a name, not a path

    write("GAME/DUKE3D.EXE", mz_only());
    EXPECT_TRUE(prog_isdos("duke3d.exe"));
    EXPECT_FALSE(prog_isdos("DOSBox\\DOSBox.exe"));
    EXPECT_FALSE(prog_isdos("missing.exe"));
}

TEST_F(WinLaunch, WindowsGameStartsFromItsFolder) {
    write("GAME/Duke3D.exe", host_program());
    program_end e = launch("my map.map").end;
    EXPECT_TRUE(e.execd);
    EXPECT_EQ(headless_exec().path, "./Duke3D.exe");   // the name on disk, in the game folder
    EXPECT_EQ(headless_exec().cwd, path("GAME"));
    EXPECT_EQ(headless_exec().argv, (std::vector<std::string>{"duke3d.exe", "map", "my map.map"}));
}

// Without duke3d.exe, the game's archive with EDuke32 (eduke32.exe) beside it.
TEST_F(WinLaunch, EDuke32PlaysTheArchive) {
    write("GAME/DUKE3D.GRP", "archive");
    write("GAME/EDuke32.exe", host_program());
    _putenv_s("PATH", path("nothere").c_str());
    program_end e = launch("X.MAP").end;
    EXPECT_TRUE(e.execd);
    EXPECT_EQ(headless_exec().path, "./EDuke32.exe");
    EXPECT_EQ(headless_exec().argv,
              (std::vector<std::string>{"EDuke32.exe", "-j", path("GAME"), "-nosetup", "-gamegrp", "DUKE3D.GRP", "-map",
                                        "X.MAP"}));
}

TEST_F(WinLaunch, DosGameStartsThroughDosboxOnPath) {
    write("GAME/DUKE3D.EXE", mz_only());
    write("DOSBox 0.74/DOSBox.exe", host_program());
    _putenv_s("PATH", (path("nothere") + ";" + path("DOSBox 0.74")).c_str());
    program_end e = launch("E1L1.MAP").end;
    EXPECT_TRUE(e.execd);
    EXPECT_EQ(fs::path(headless_exec().path), fs::path(path("DOSBox 0.74/DOSBox.exe")));
    EXPECT_EQ(headless_exec().cwd, path("GAME"));
    EXPECT_EQ(headless_exec().argv,
              (std::vector<std::string>{"dosbox", "-c", "mount c .", "-c", "c:", "-c", "DUKE3D.EXE map E1L1.MAP",
                                        "-c", "exit"}));

    // Without one on PATH, the DOSBox that a sold DOS copy brings in its
    // own folder (DOSBox\DOSBox.exe inside the game folder).
    headless_reset();
    write("GAME/DOSBox/DOSBox.exe", host_program());
    _putenv_s("PATH", path("nothere").c_str());
    e = launch("E1L1.MAP").end;
    EXPECT_TRUE(e.execd);
    EXPECT_EQ(headless_exec().path, "DOSBox/DOSBox.exe");   // from the game folder, the current one
    EXPECT_EQ(headless_exec().cwd, path("GAME"));
    EXPECT_EQ(headless_exec().argv[6], "DUKE3D.EXE map E1L1.MAP");

    // A map name DOS cannot take: one line says why, and nothing starts.
    headless_reset();
    run_result r = launch("MY MAP.MAP");
    EXPECT_TRUE(r.ended());
    EXPECT_FALSE(r.end.execd);
    EXPECT_NE(r.err.find("map name \"MY MAP.MAP\""), std::string::npos) << r.err;
}

}  // namespace
