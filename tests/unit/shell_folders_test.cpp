// Where the program finds its data and keeps its state: the current folder,
// the folder of its own file, an installed copy's data folder, and the
// per-user folder when the program's folder cannot be written.
#include "harness.h"

#include "shell/shell.h"
#include "state/state.h"

#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class Folders : public Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        fs::create_directories(path("here"));
        fs::create_directories(path("user"));
        ASSERT_EQ(chdir(path("here").c_str()), 0);
    }
    void art(const std::string& where) const {
        write(where + "/loader.kaf", art_file({art_record(320, 200, 10, 0), art_record(320, 200, 11, 1),
                                              art_record(300, 200, 12, 2)}));
    }
    // The program started in "here", to its main menu, then Escape: where it
    // ended up working.
    std::string start(const std::vector<std::string>& args = {}) {
        EXPECT_EQ(::chdir(path("here").c_str()), 0);
        vexmoor::vars_reset();
        headless_on_idle([] {
            headless_key(27);
            headless_on_idle(nullptr);
        });
        run_result r = run([&] { vexm_start(args); });
        EXPECT_EQ(r.how, stop::ended);
        EXPECT_EQ(r.end.code, 0) << r.out;
        return fs::current_path().string();
    }
};

TEST_F(Folders, DataBesideTheProgramOrInItsInstalledDataFolder) {
    struct row { const char* what; const char* own; const char* data; };
    const row rows[] = {
        {"beside the program", "prog/", "prog"},
        {"installed: bin/ and share/vexmoor/", "inst/bin/", "inst/share/vexmoor"},
    };
    for (const row& r : rows) {
        art(r.data);
        fs::create_directories(path(r.own));
        headless_folders(path(r.own).c_str(), path("user/").c_str());
        EXPECT_EQ(start(), fs::canonical(path(r.data)).string()) << r.what;
        EXPECT_TRUE(exists(std::string(r.data) + "/vexm.kif")) << r.what;
        EXPECT_EQ(headless_shotfolder(), fs::canonical(path(r.data)).string()) << r.what;
        EXPECT_FALSE(exists("here/vexm.kif")) << r.what;
        EXPECT_FALSE(exists("user/vexm.kif")) << r.what;
    }
}

TEST_F(Folders, ARelativeGameFolderOnTheCommandLineIsTheStartFoldersOne) {
    art("prog");
    write("here/GAME/DUKE3D.EXE", "MZ");
    headless_folders(path("prog/").c_str(), path("user/").c_str());
    start({"GAME"});
    EXPECT_STREQ(dukedir, path("here/GAME").c_str());
    EXPECT_EQ(read("prog/vexm.kif"), std::string(1, '\0') + path("here/GAME"));
}

TEST_F(Folders, TheCurrentFolderComesFirst) {
    art("here");
    art("prog");
    headless_folders(path("prog/").c_str(), path("user/").c_str());
    EXPECT_EQ(start(), fs::canonical(path("here")).string());
    EXPECT_TRUE(exists("here/vexm.kif"));
    EXPECT_FALSE(exists("prog/vexm.kif"));
    EXPECT_EQ(headless_shotfolder(), "");   // as at start: the current folder
}

TEST_F(Folders, AReadOnlyProgramFolderKeepsStateInTheUserFolder) {
    art("prog");
    headless_folders(path("prog/").c_str(), path("user/").c_str());
    readonly_file(path("prog").c_str());
    start();
    EXPECT_FALSE(exists("prog/vexm.kif"));
    EXPECT_EQ(read("user/vexm.kif"), std::string("\0NOT SPECIFIED\0", 15));
    EXPECT_EQ(headless_shotfolder(), path("user/"));
    putdukedir(1, "GAMES");   // as the directory screen and an install leave it
    EXPECT_EQ(read("user/vexm.kif"), std::string("\1GAMES"));

    // The second start reads it back from there.
    start();
    EXPECT_STREQ(dukedir, "GAMES");
    EXPECT_EQ(inst_stat, 1);
    EXPECT_FALSE(exists("prog/vexm.kif"));
}

TEST_F(Folders, NoDataAnywhereIsReportedAsBefore) {
    headless_folders(path("prog/").c_str(), path("user/").c_str());
    vexmoor::vars_reset();
    run_result r = run([] { vexm_start(); });
    EXPECT_EQ(r.how, stop::ended);
    EXPECT_EQ(r.out, "\nCannot open file\n");
    EXPECT_EQ(fs::current_path(), fs::path(path("here")));
}

}  // namespace
