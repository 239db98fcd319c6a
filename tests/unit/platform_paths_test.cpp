// DOS names over a case-sensitive disk: how the file services find, create
// and rename entries whatever the letter case the program uses.
#include "harness.h"

#include "platform/posix/paths.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class Paths : public Headless {
protected:
    void mkdir(const std::string& name) const { fs::create_directories(path(name)); }
    std::vector<std::string> names(const std::string& sub = ".") const {
        std::vector<std::string> v;
        for (auto& e : fs::directory_iterator(path(sub))) v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }
};

TEST_F(Paths, LookupPicksExactNameThenFirstMatchIgnoringCase) {
    write("Data", "D");
    write("data", "d");
    write("ABC", "1");
    write("Abc", "2");
    write("abc", "3");
    mkdir("Games/Duke3D");
    write("Games/Duke3D/Duke3d.Exe", "x");
    struct row { const char* in; const char* out; };
    const row rows[] = {
        {"data", "data"},                         // exact name wins over "Data"
        {"Data", "Data"},
        {"DATA", "Data"},                         // several matches: first in byte order
        {"aBc", "ABC"},
        {"abc", "abc"},
        {"GAMES\\DUKE3D\\DUKE3D.EXE", "Games/Duke3D/Duke3d.Exe"},   // every part, either separator
        {"games/duke3d/", "Games/Duke3D"},
        {"GAMES\\.\\..\\GAMES\\DUKE3D", "Games/./../Games/Duke3D"},
        {"GAMES\\NEW.TXT", "Games/NEW.TXT"},     // a missing last part keeps its spelling
        {"C:\\GAMES", "C:/GAMES"},               // a drive letter is an ordinary relative part
        {"", ""},
    };
    for (const row& r : rows) EXPECT_EQ(host_path(r.in), r.out) << r.in;

    std::string upper_abs = dir + "/GAMES/DUKE3D";
    EXPECT_EQ(host_path(upper_abs.c_str()), dir + "/Games/Duke3D");
    EXPECT_TRUE(f_exists("games\\duke3d\\duke3d.exe"));
    EXPECT_TRUE(f_isdir("GAMES\\DUKE3D"));
    EXPECT_FALSE(f_isdir("GAMES\\DUKE3D\\DUKE3D.EXE"));
    EXPECT_FALSE(f_exists("GAMES\\DUKE"));

    int h = f_open("DATA", F_READ);
    ASSERT_GE(h, 0);
    char c = 0;
    EXPECT_EQ(f_read(h, &c, 1), 1);
    EXPECT_EQ(c, 'D');
    f_close(h);

    ASSERT_EQ(f_chdir("GAMES\\DUKE3D"), 0);
    char cwd[4096];
    ASSERT_EQ(f_getcwd(cwd, sizeof cwd), 0);
    EXPECT_EQ(std::string(cwd), dir + "/Games/Duke3D");
}

TEST_F(Paths, CreatedFilesKeepTheProgramsSpelling) {
    mkdir("Sub");
    int h = f_open("SUB\\New.Txt", F_RW | F_CREATE | F_TRUNC);
    ASSERT_GE(h, 0);
    f_close(h);
    EXPECT_EQ(names("Sub"), std::vector<std::string>{"New.Txt"});

    // Creating a name that exists in another case opens that file: no twin.
    write("VEXM.KIF", "old");
    h = f_open("vexm.kif", F_RW | F_CREATE | F_TRUNC);
    ASSERT_GE(h, 0);
    EXPECT_EQ(f_write(h, "new", 3), 3);
    f_close(h);
    EXPECT_EQ(read("VEXM.KIF"), "new");
    EXPECT_FALSE(exists("vexm.kif"));

    EXPECT_EQ(f_mkdir("SUB\\Backup"), 0);
    EXPECT_TRUE(fs::is_directory(path("Sub/Backup")));
}

TEST_F(Paths, RenameNeverReplaces) {
    write("a.txt", "A");
    write("B.TXT", "B");
    EXPECT_EQ(f_rename("A.TXT", "b.txt"), -1);      // B.TXT is b.txt ignoring case
    EXPECT_EQ(read("a.txt"), "A");
    EXPECT_EQ(read("B.TXT"), "B");
    EXPECT_EQ(f_rename("a.txt", "A.TXT"), -1);      // its own name in another case
    EXPECT_EQ(read("a.txt"), "A");

    EXPECT_EQ(f_rename("A.TXT", "C.txt"), 0);
    EXPECT_EQ((names()), (std::vector<std::string>{"B.TXT", "C.txt"}));
    EXPECT_EQ(read("C.txt"), "A");

    mkdir("Old");
    mkdir("Taken");
    EXPECT_EQ(f_rename("OLD", "TAKEN"), -1);
    EXPECT_EQ(f_rename("OLD", "New"), 0);
    EXPECT_TRUE(fs::is_directory(path("New")));
}

TEST_F(Paths, SavedDirectoryComesBackWhateverItsPath) {
    // Longer than any DOS path buffer, with a "\" that is part of a name.
    std::string deep = "start folder \\ with a name far longer than fifty characters/and more";
    mkdir(deep);
    mkdir("other");
    ASSERT_EQ(chdir(path(deep).c_str()), 0);
    ASSERT_EQ(f_savecwd(), 0);
    ASSERT_EQ(chdir(path("other").c_str()), 0);
    ASSERT_EQ(f_restorecwd(), 0);
    char cwd[4096];
    ASSERT_EQ(f_getcwd(cwd, sizeof cwd), 0);
    EXPECT_EQ(std::string(cwd), path(deep));
    EXPECT_EQ(f_restorecwd(), -1);   // one place, used once
}

}  // namespace
