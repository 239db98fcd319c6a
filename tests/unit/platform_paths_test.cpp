// DOS names over a case-sensitive disk: how the file services find, create
// and rename entries whatever the letter case the program uses. The lookup
// itself and the listings it keeps are a POSIX host's: Windows looks names
// up ignoring case by itself (windows_files_test.cpp has its own cases), so
// there only what the program sees through the file services is tested.
#include "harness.h"

#ifndef _WIN32
#include "platform/posix/paths.h"
#endif

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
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
#ifdef _WIN32
    GTEST_SKIP() << "the lookup ignoring case over a case-sensitive disk and names that differ only in case are a POSIX host's";
#else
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
#endif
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
#ifdef _WIN32
    GTEST_SKIP() << "a \"\\\" inside a folder's name is a POSIX host's (Windows forbids it)";
#else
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
#endif
}

#ifndef _WIN32
// What a lookup gives when it reads every folder afresh.
std::string fresh_lookup(const std::string& path) {
    std::string out;
    std::string part;
    std::vector<std::string> parts;
    for (char c : path + "\\") {
        if (c == '\\' || c == '/') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    for (const std::string& p : parts) {
        std::string cand = out + p;
        struct stat st;
        if (lstat(cand.c_str(), &st) != 0) {
            std::string best;
            if (DIR* d = opendir(out.empty() ? "." : out.c_str())) {
                while (dirent* e = readdir(d)) {
                    std::string n = e->d_name;
                    if (n != "." && n != ".." && ascii_lower(n) == ascii_lower(p) && (best.empty() || n < best))
                        best = n;
                }
                closedir(d);
            }
            if (!best.empty()) cand = out + best;
        }
        out = cand + "/";
    }
    out.pop_back();
    return out;
}

// Moves a folder's modification time on, as a change by another program
// does once the file system's clock has ticked.
void tick(const std::string& folder) {
    static long n = 0;
    timespec t[2] = {{0, UTIME_OMIT}, {1000000 + ++n, 0}};
    utimensat(AT_FDCWD, folder.c_str(), t, 0);
}
#endif

// The listings kept between lookups give what reading the folders afresh
// gives, through the program's own changes and through other programs'
// changes, and the program's own changes cost no new reading.
TEST_F(Paths, KeptListingsAnswerAsAFreshLookup) {
#ifdef _WIN32
    GTEST_SKIP() << "the folder listings kept between lookups are a POSIX host's (Windows keeps none)";
#else
    mkdir("Game");
    for (const char* n : {"E1L1.MAP", "e1l2.map", "DUKE3D.EXE", "Defs.con", "DEFS.CON"}) write(std::string("Game/") + n, "x");
    const char* probes[] = {"GAME\\E1L1.MAP", "game\\e1l1.map", "GAME\\E1L2.MAP", "game\\duke3d.exe", "GAME\\defs.con",
                            "GAME\\DEFS.CON", "game\\new.tmp", "GAME\\NEW.TMP", "GAME\\VEXM_BU", "game\\vexm_bu\\e1l1.map",
                            "GAME\\Other", "game\\user.con"};
    auto same = [&](const std::string& step) {
        for (const char* p : probes) EXPECT_EQ(host_path(p), fresh_lookup(p)) << step << ": " << p;
    };
    same("start");
    long scans = path_cache_scans();

    // The program's own changes.
    struct own { const char* what; std::function<int()> fn; };
    const own steps[] = {
        {"create", [] { int h = f_open("GAME\\new.tmp", F_RW | F_CREATE | F_TRUNC); return h < 0 ? -1 : f_close(h); }},
        {"rename", [] { return f_rename("GAME\\NEW.TMP", "GAME\\user.con"); }},
        {"replace", [] { int h = f_open("GAME\\x.tmp", F_RW | F_CREATE); f_close(h); return f_replace("GAME\\X.TMP", "game\\e1l1.map"); }},
        {"mkdir", [] { return f_mkdir("GAME\\vexm_bu"); }},
        {"copy into it", [] { int h = f_open("GAME\\VEXM_BU\\E1L1.MAP", F_RW | F_CREATE); return h < 0 ? -1 : f_close(h); }},
        {"unlink", [] { return f_unlink("game\\defs.con"); }},
        {"restore", [] { return f_replace_exact("GAME\\VEXM_BU\\E1L1.MAP", "GAME\\e1L1.map"); }},
        {"rmdir", [] { return f_rmdir("GAME\\VEXM_BU"); }},
    };
    for (const own& s : steps) {
        EXPECT_EQ(s.fn(), 0) << s.what;
        same(s.what);
    }
    EXPECT_LE(path_cache_scans() - scans, 2) << "the program's own changes read the folder again";

    // Other programs' changes, seen once the folder's time has moved.
    write("Game/DUKE3D.exe", "y");
    fs::remove(path("Game/e1l2.map"));
    write("Game/E1L2.MAP", "z");
    fs::create_directory(path("Game/Vexm_Bu"));
    write("Game/Vexm_Bu/e1l1.MAP", "q");
    tick(path("Game"));
    tick(path("Game/Vexm_Bu"));
    same("others' changes");
    fs::remove_all(path("Game/Vexm_Bu"));
    fs::rename(path("Game/E1L2.MAP"), path("Game/Other"));
    tick(path("Game"));
    same("others' removals");
#endif
}

// Many lookups of names that are missing, or differ in case, read a big
// folder once.
TEST_F(Paths, LookupsReadAFolderOnce) {
#ifdef _WIN32
    GTEST_SKIP() << "the folder listings kept between lookups are a POSIX host's (Windows keeps none)";
#else
    mkdir("Big");
    for (int i = 0; i < 2000; ++i) write("Big/FILE" + std::to_string(i) + ".DAT", "");
    long scans = path_cache_scans();
    for (int i = 0; i < 200; ++i) {
        std::string n = "Big\\file" + std::to_string(i * 7) + ".dat";
        EXPECT_EQ(host_path(n.c_str()), "Big/FILE" + std::to_string(i * 7) + ".DAT");
        EXPECT_FALSE(f_exists(("Big\\missing" + std::to_string(i)).c_str()));
    }
    EXPECT_EQ(path_cache_scans() - scans, 1);
#endif
}

}  // namespace
