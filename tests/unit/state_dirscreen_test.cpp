// The directory entry screen: its drawing, the one-line editor, and the
// test of the typed folder against real folders on a case-sensitive disk.
#include "harness.h"

#include "state/state.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

typedef std::vector<uint8_t> frame;

// Keys for a script: plain characters, or ext(scan) for an extended key.
constexpr int ext(int scan) { return 0x100 | scan; }
void queue(const std::vector<int>& keys) {
    for (int k : keys) {
        if (k & 0x100) headless_ext(k & 0xFF);
        else headless_key(k);
    }
}
std::vector<int> text(const std::string& s) { return std::vector<int>(s.begin(), s.end()); }
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Where two frames differ first, or "" when they are equal.
std::string diff(const uint8_t* got, const frame& want) {
    for (int i = 0; i < 64000; ++i)
        if (got[i] != want[size_t(i)])
            return "pixel " + std::to_string(i % 320) + "," + std::to_string(i / 320) + " is " +
                   std::to_string(got[i]) + ", wanted " + std::to_string(want[size_t(i)]);
    return "";
}

const char* const not_found = "ERROR: DIRECTORY WAS NOT FOUND";
const char* const no_game = "DUKE3D.EXE WAS NOT FOUND IN THIS DIRECTORY!";
const char* const full_path = "PLEASE ENTER FULL PATH OF YOUR DUKE NUKEM DIRECTORY";

class DirScreen : public Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        write_art();
        // A game folder, a folder without the game, and a folder whose
        // "duke3d.exe" is a folder; names in another case than typed.
        write("games/Duke3D/Duke3d.Exe", "game");
        fs::create_directories(path("games/NoGame"));
        fs::create_directories(path("games/Fake/DUKE3D.EXE"));
        write("vexm.kif", kif);
        getdukedir();
    }

    const std::string kif = "\1OLD";

    std::string cwd() const {
        char b[4096];
        return getcwd(b, sizeof b) ? b : "";
    }

    // The screen when the editor first waits: taken from a run of its own.
    frame fresh() {
        EXPECT_EQ(run(change_dir).how, stop::waiting);
        return frame(vidmem, vidmem + 64000);
    }

    // Runs the screen on `keys` until it returns or waits for another key.
    stop type(const std::vector<int>& keys) {
        queue(keys);
        return run(change_dir).how;
    }

    // Nothing was stored and the program is back in its start folder.
    void unchanged(const std::string& what) {
        EXPECT_STREQ(dukedir, "OLD") << what;
        EXPECT_EQ(read("vexm.kif"), kif) << what;
        EXPECT_EQ(cwd(), dir) << what;
    }
};

TEST_F(DirScreen, DrawsTheRequestOverPictureOne) {
    ASSERT_EQ(run(change_dir).how, stop::waiting);
    frame want(64000, 11);   // picture 1 of the test art file
    std::swap_ranges(want.begin(), want.end(), virmem);
    window(100, 79, 120, 32);
    std::swap_ranges(want.begin(), want.end(), virmem);
    boxf(102, 81, 117, 7, 1, want.data());
    boxf(102, 103, 117, 7, 1, want.data());
    boxf(104, 92, 113, 7, 0, want.data());
    typetext(131, 83, "SYSTEM REQUEST", 2, want.data());
    typetext(108, 105, "ENTER PATH, E.G. C:\\DUKE3D", 2, want.data());
    typetext(96, 15, "DUKE NUKEM 3D PATH CONFIGURATION", 2, want.data());
    typetext(28, 181, "PLEASE ENTER THE FULLY QUALIFIED PATH OF YOUR DUKE NUKEM DIRECTORY", 2, want.data());
    ctypetext(160, 160, "LEAVE BLANK AND PRESS ENTER TO ABORT", 2, want.data());
    rule_lines(want.data());
    EXPECT_EQ(diff(virmem, want), "");
    EXPECT_EQ(diff(vidmem, want), "");

    const uint8_t menu[5][3] = {{0, 0, 0}, {0, 20, 20}, {0, 40, 40}, {0, 30, 30}, {63, 0, 0}};
    for (int i = 0; i < 5; ++i)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(headless_dac()[i * 3 + c], menu[i][c]) << "entry " << i;
    EXPECT_EQ(headless_dac()[100 * 3 + 1], 1);   // the picture's own palette from 6 up
}

TEST_F(DirScreen, EditorKeys) {
    const std::string a28(28, 'A');
    struct row {
        const char* what;
        std::vector<int> keys;
        int result;
        std::string path;   // also what the input line shows
    };
    const row rows[] = {
        {"lower case turns upper", text("c:\\duke3d\r"), 1, "C:\\DUKE3D"},
        {"the 29th character is ignored", text(a28 + "BC\r"), 1, a28},
        {"room again after a Backspace", text(a28 + "\bB\r"), 1, a28.substr(0, 27) + "B"},
        {"Backspace on an empty line", text("\b\bAB\bC\r"), 1, "AC"},
        {"codes 95 and up and control keys", text("_`{|}~\x7f\t\x01\x1a\xe9X\r"), 1, "X"},
        {"extended keys type their scan codes",
         std::vector<int>{ext(75), ext(77), ext(72), ext(80), ext(71), ext(79), ext(83), ext(59), ext(133),
                          ext(82), '\r'},
         1, "KMHPGOS;R"},
        {"Escape leaves at once", text("ABC\x1b" "DEF\r"), 0, "ABC"},
        {"Enter on an empty line", text("\r"), 1, ""},
    };
    for (const row& r : rows) {
        headless_reset();
        std::memset(vidmem, 9, 64000);
        boxf(104, 92, 113, 7, 0, vidmem);
        frame want(vidmem, vidmem + 64000);
        typetext(104, 94, r.path.c_str(), 2, want.data());

        queue(r.keys);
        char path[50];
        std::memset(path, '#', sizeof path);
        int result = -1;
        EXPECT_EQ(run([&] { result = editpath(path); }).how, stop::returned) << r.what;
        EXPECT_EQ(result, r.result) << r.what;
        if (result == 1) {
            EXPECT_EQ(std::string(path), r.path) << r.what;
        }
        EXPECT_EQ(diff(vidmem, want), "") << r.what;
    }
}

TEST_F(DirScreen, EscapeOrNothingTypedStoresNothing) {
    for (const std::string keys : {"games\\duke3d\x1b", "\r", "ab\b\b\r"}) {
        EXPECT_EQ(type(text(keys)), stop::returned) << keys;
        unchanged(keys);
    }
}

TEST_F(DirScreen, RefusedFolderShowsWhyAndComesBack) {
    const frame start = fresh();
    struct row { const char* typed; std::vector<const char*> lines; };
    const row rows[] = {
        {"games\\nosuch", {not_found}},
        {"games\\duke3d\\duke3d.exe", {not_found}},   // a file, not a folder
        {"games\\nogame", {no_game, full_path}},
        {"games\\fake", {no_game, full_path}},        // its duke3d.exe is a folder
        {"GAMES/NOGAME/", {no_game, full_path}},
    };
    for (const row& r : rows) {
        headless_reset();
        ASSERT_EQ(type(text(r.typed + "\r"s)), stop::waiting) << r.typed;   // waiting on the message
        frame want = start;
        std::string shown = r.typed;
        for (char& c : shown) c = char(std::toupper(c));
        typetext(104, 94, shown.c_str(), 2, want.data());
        for (size_t i = 0; i < r.lines.size(); ++i) ctypetext(160, 130 + 10 * int(i), r.lines[i], 2, want.data());
        EXPECT_EQ(diff(vidmem, want), "") << r.typed;
        EXPECT_EQ(diff(virmem, start), "") << r.typed << ": a message went into the off-screen buffer";
        unchanged(r.typed);

        // One key and the screen is there again, with an empty line.
        headless_reset();
        ASSERT_EQ(type(text(r.typed + "\rX"s)), stop::waiting);
        EXPECT_EQ(diff(vidmem, start), "") << r.typed;
        unchanged(r.typed);
    }

    // The key that dismisses is one byte: an extended key's scan code is
    // the first character of the next try.
    headless_reset();
    ASSERT_EQ(type(text("nosuch\r") + std::vector<int>{ext(75)}), stop::waiting);
    frame want = start;
    typetext(104, 94, "K", 2, want.data());
    EXPECT_EQ(diff(vidmem, want), "");
}

TEST_F(DirScreen, AcceptedFolderIsStoredAndReadBack) {
    std::vector<std::pair<std::string, std::string>> rows = {
        {"games\\duke3d", "GAMES\\DUKE3D"},
        {"games/duke3d/", "GAMES/DUKE3D/"},   // stored exactly as typed
        {"./GAMES/../games/duke3d", "./GAMES/../GAMES/DUKE3D"},
    };
    // An absolute path, when the test folder's is short enough to type.
    write("g/DUKE3D.exe", "game");
    std::string absolute = dir + "/g";
    if (absolute.size() <= 28) {
        std::string upper = absolute;
        for (char& c : upper) c = char(std::toupper(c));
        rows.push_back({absolute, upper});
    }
    for (auto& [typed, stored] : rows) {
        write("vexm.kif", kif);
        getdukedir();
        EXPECT_EQ(type(text(typed + "\r")), stop::returned) << typed;
        EXPECT_EQ(dukedir, stored);
        EXPECT_EQ(read("vexm.kif"), "\1" + stored) << "the flag is kept";
        EXPECT_EQ(cwd(), dir) << typed;
        std::strcpy(dukedir, "");
        inst_stat = 0;
        getdukedir();   // the next start
        EXPECT_EQ(dukedir, stored);
        EXPECT_EQ(inst_stat, 1);
    }
}

TEST_F(DirScreen, TheGameIsItsProgramOrItsArchiveWithEDuke32) {
    // A stand-in port: any file the host can run.
    auto port = [this](const std::string& name) {
        write(name, host_program());
        fs::permissions(path(name), fs::perms::owner_all);
    };
    write("g/exe/DUKE3D.EXE", "game");
    write("g/here/duke3d.grp", "archive");
    port("g/here/eduke32");
    write("g/onpath/Duke3D.Grp", "archive");
    write("g/none/DUKE3D.GRP", "archive");
    write("g/case/DUKE3D.GRP", "archive");
    port("g/case/EDuke32");
    write("g/plain/DUKE3D.GRP", "archive");
    write("g/plain/eduke32", "not executable");
    fs::create_directories(path("g/grpdir/DUKE3D.GRP"));
    port("g/grpdir/eduke32");
    port("g/portonly/eduke32");

    const char* had = std::getenv("PATH");
    const std::string old_path = had ? had : "";
    struct row {
        const char* typed;
        std::string path_list;
        bool taken;
    };
#ifdef _WIN32
    const std::string nothing = path("nothere"), bin = "rel;" + path("bin");
#else
    const std::string nothing = path("nothere"), bin = "rel:" + path("bin");
#endif
    const row rows[] = {
        {"g\\exe", nothing, true},
        {"g\\here", nothing, true},
        {"g\\case", nothing, true},
        {"g\\onpath", bin, true},
        {"g\\onpath", nothing, false},
        {"g\\none", nothing, false},
        {"g\\plain", nothing, false},      // its eduke32 cannot be run
        {"g\\grpdir", nothing, false},     // its duke3d.grp is a folder
        {"g\\portonly", bin, false},       // a port without the archive
        {"g\\none", "bin", false},         // a relative PATH entry is not searched
    };
    port("bin/eduke32");
    for (const row& r : rows) {
        setenv("PATH", r.path_list.c_str(), 1);
        headless_reset();
        write("vexm.kif", kif);
        getdukedir();
        std::string shown = r.typed;
        for (char& c : shown) c = char(std::toupper(c));
        if (r.taken) {
            EXPECT_EQ(type(text(r.typed + "\r"s)), stop::returned) << r.typed << " " << r.path_list;
            EXPECT_EQ(dukedir, shown) << r.typed;
        } else {
            const frame start = fresh();
            headless_reset();
            ASSERT_EQ(type(text(r.typed + "\r"s)), stop::waiting) << r.typed << " " << r.path_list;
            frame want = start;
            typetext(104, 94, shown.c_str(), 2, want.data());
            ctypetext(160, 130, no_game, 2, want.data());
            ctypetext(160, 140, full_path, 2, want.data());
            EXPECT_EQ(diff(vidmem, want), "") << r.typed << " " << r.path_list;
            unchanged(r.typed);
        }
    }
    if (had) setenv("PATH", old_path.c_str(), 1);
    else unsetenv("PATH");
}

TEST_F(DirScreen, LongStartFolderIsFoundAgain) {
    POSIX_ONLY("Windows forbids \\ inside a folder name");
    const std::string name = "a start folder \\ whose path is longer than fifty characters";
    const std::string start = path(name);
    write(name + "/Game/DUKE3D.EXE", "game");
    write(name + "/vexm.kif", "\0NOT SPECIFIED\0"s);
    write(name + "/loader.kaf", read("loader.kaf"));
    fs::create_directories(start + "/Empty");
    ASSERT_EQ(chdir(start.c_str()), 0);
    getdukedir();

    ASSERT_EQ(type(text("empty\r")), stop::waiting);
    EXPECT_EQ(cwd(), start);
    headless_reset();
    EXPECT_EQ(type(text("game\r")), stop::returned);
    EXPECT_EQ(cwd(), start);
    EXPECT_STREQ(dukedir, "GAME");
    EXPECT_EQ(read(name + "/vexm.kif"), "\0GAME"s);
}

TEST_F(DirScreen, ReadOnlyStateFileEndsTheProgramOnAccept) {
    // Opening for writing fails as on a read-only file, even for root.
    readonly_file("vexm.kif");
    getdukedir();
    EXPECT_STREQ(dukedir, "OLD");
    EXPECT_EQ(inst_stat, 1);

    vga_setmode(VGA_13H);
    queue(text("games\\duke3d\r"));
    run_result r = run(change_dir);
    EXPECT_EQ(r.how, stop::ended);
    EXPECT_EQ(r.out, "\nFile error : vexm.kif could not be created\n");
    EXPECT_EQ(r.end.code, 1);
    EXPECT_EQ(headless_mode(), VGA_TEXT);
    EXPECT_EQ(read("vexm.kif"), kif);
    EXPECT_EQ(cwd(), dir);
}

}  // namespace
