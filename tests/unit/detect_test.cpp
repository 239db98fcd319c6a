// Finding the game on first start, in a made-up home: Steam's libraries,
// Flatpak's Steam, GOG, EDuke32's folder, the episode inside the game
// folder, and the Windows registry's places on a fake registry. On Windows
// the same cases stand on the places that host reads: the registry's, in a
// registry of the test's own.
#include "harness.h"

#include "detect/detect.h"
#include "shell/shell.h"
#include "state/state.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <sys/stat.h>

#ifdef _WIN32
#include "test_registry.h"
#endif

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Each row pairs a library file's text with the paths vdf_libraries should return, in order.
TEST(Vdf, Libraries) {
    struct row { const char* what; std::string text; std::vector<std::string> libs; };
    // The rows show the parser's rules. Only a path directly inside a numbered block of
    // libraryfolders counts, or a numbered key's own value in the older form. A final path left
    // unterminated is still taken, and an empty path or one holding a zero byte is dropped.
    const row rows[] = {
        {"today's form",
         "\"libraryfolders\"\n{\n\t\"contentstatsid\"\t\t\"-42\"\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/bob/.local/share/Steam\"\n"
         "\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t\"1\"\n\t\t}\n\t}\n"
         "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"/mnt/games/SteamLibrary\"\n\t}\n}\n",
         {"/home/bob/.local/share/Steam", "/mnt/games/SteamLibrary"}},
        {"the older form", "\"LibraryFolders\" { \"TimeNextStatsReport\" \"1\" \"1\" \"/mnt/a\" \"2\" \"/mnt/b c\" }",
         {"/mnt/a", "/mnt/b c"}},
        {"escapes", R"("libraryfolders" { "0" { "path" "D:\\Steam \"x\"" } })", {"D:\\Steam \"x\""}},
        {"comments and conditions",
         "// made by Steam\n\"libraryfolders\" { \"0\" { \"path\" \"/a\" [$LINUX] // here\n } }", {"/a"}},
        {"bare words", "libraryfolders { 0 { path /a } }", {"/a"}},
        {"a path elsewhere is not a library",
         R"("libraryfolders" { "apps" { "path" "/no" } "0" { "x" { "path" "/no" } "path" "/yes" } } "other" { "1" "/no" })",
         {"/yes"}},
        {"cut off", "\"libraryfolders\" { \"0\" { \"path\" \"/a\" } \"1\" { \"path\" \"/b", {"/a", "/b"}},
        {"unbalanced", "}}}} \"libraryfolders\" { \"0\" { \"path\" \"/a\" }}}}}} {{{", {"/a"}},
        {"empty and zero bytes", "\"libraryfolders\" { \"0\" { \"path\" \"\" } \"1\" { \"path\" \"/a\0b\" } }"s, {}},
        {"garbage", "\x01\xff\"\"{{{\"\\", {}},
    };
    // The text goes in with its length, not as a C string, so the row with an embedded zero byte
    // (made whole by the s suffix) reaches the parser intact.
    for (const row& r : rows) EXPECT_EQ(vdf_libraries(r.text.data(), r.text.size()), r.libs) << r.what;

    // A thousand libraries: the result stops at VDF_MOST entries instead of growing with the file.
    std::string many = "\"libraryfolders\" {";
    for (int i = 0; i < 1000; ++i) many += " \"" + std::to_string(i) + "\" { \"path\" \"/l" + std::to_string(i) + "\" }";
    EXPECT_EQ(vdf_libraries(many.data(), many.size()).size(), size_t(VDF_MOST));
}

// A fake registry: key and value name to text, in one view or both.
std::map<std::string, std::string> reg64, reg32;
// Looks up "key|name" in reg64 for REG_64 and in reg32 for any other view. It returns -1 when the
// value is missing or would not fit in `size` bytes with its terminating zero; otherwise it copies
// the text into `value` and returns 0.
int fake_registry(const char* key, const char* name, int view, char* value, int size) {
    const auto& r = view == REG_64 ? reg64 : reg32;
    auto it = r.find(std::string(key) + "|" + name);
    if (it == r.end() || int(it->second.size()) >= size) return -1;
    std::snprintf(value, size_t(size), "%s", it->second.c_str());
    return 0;
}
// A host with no registry at all: every lookup reports REG_NONE.
int no_registry(const char*, const char*, int, char*, int) { return REG_NONE; }

TEST(Registry, PlacesInOrder) {
    const std::string u = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
    reg32 = {
        {u + "Steam App 225140|InstallLocation", "C:\\Program Files (x86)\\Steam\\steamapps\\common\\Duke Nukem 3D\\"},
        {u + "Steam App 434050|InstallLocation", "D:\\Steam\\steamapps\\common\\Duke Nukem 3D Twentieth Anniversary World Tour"},
        {"SOFTWARE\\GOG.com\\Games\\1207658730|path", "C:\\GOG Games\\Duke Nukem 3D Atomic Edition"},
        {"SOFTWARE\\ZOOM PLATFORM\\Duke Nukem 3D - Atomic Edition|InstallPath", "C:\\ZOOM PLATFORM\\Gearbox Software\\Duke Nukem 3D - Atomic Edition"},
    };
    // The 64-bit view holds an empty value, one that is not a full path, and one equal to a value
    // already listed; a UNC path counts as full.
    reg64 = {
        {u + "Steam App 359850|InstallLocation", "E:\\3D Realms Anthology"},
        {"SOFTWARE\\GOG.com\\GOGDUKE3D|PATH", "C:\\GOG Games\\Duke Nukem 3D Atomic Edition"},   // the same again
        {"SOFTWARE\\GOG.com\\Games\\1207658730|path", ""},
        {"SOFTWARE\\ZOOM PLATFORM\\Duke Nukem 3D - Atomic Edition|InstallPath", "Duke3D"},   // not a full path
        {u + "Steam App 434050|InstallLocation", "\\\\nas\\games\\World Tour"},
    };
    // For a key set in both views the 64-bit value comes first. A trailing backslash is not
    // doubled when a subfolder is appended. Empty, relative and repeated values are left out, and
    // the two fixed folders always close the list.
    EXPECT_EQ(registry_places(fake_registry),
              (std::vector<std::string>{
                  "\\\\nas\\games\\World Tour",
                  "D:\\Steam\\steamapps\\common\\Duke Nukem 3D Twentieth Anniversary World Tour",
                  "C:\\Program Files (x86)\\Steam\\steamapps\\common\\Duke Nukem 3D\\gameroot",
                  "E:\\3D Realms Anthology\\Duke Nukem 3D",
                  "C:\\GOG Games\\Duke Nukem 3D Atomic Edition",
                  "C:\\ZOOM PLATFORM\\Gearbox Software\\Duke Nukem 3D - Atomic Edition",
                  "C:\\DUKE3D",
                  "C:\\GAMES\\DUKE3D",
              }));
    // Kept so that the host's own reader, given the same values, can be held to the fake reader's
    // result.
    const auto want = registry_places(fake_registry);
#ifdef _WIN32
    // The host's own reader, on the same values in a registry of the test's
    // own: each view apart, and a value that is no text is no place.
    test_registry_start();
    // Before any value is written, only the two fixed folders come back.
    EXPECT_EQ(registry_places(host_registry), (std::vector<std::string>{"C:\\DUKE3D", "C:\\GAMES\\DUKE3D"}));
    // Splits each "key|name" at the bar and writes the value as text into the given view of the
    // test's registry.
    auto put = [](int view, const std::map<std::string, std::string>& r) {
        for (const auto& [where, value] : r) {
            size_t bar = where.find('|');
            test_registry_text(view, where.substr(0, bar), where.substr(bar + 1), value);
        }
    };
    put(REG_64, reg64);
    put(REG_32, reg32);
    // The same values, read through the host's reader, must give the very list the fake reader
    // gave.
    EXPECT_EQ(registry_places(host_registry), want);
    // A number is no place; an expandable text is taken as it is, and a
    // value's name is spelt in any case.
    test_registry_number(REG_64, "SOFTWARE\\GOG.com\\GOGDUKE3D", "PATH", 1);
    test_registry_text(REG_32, "SOFTWARE\\GOG.com\\Games\\1207658730", "PATH", "C:\\GOG\\Duke", true);
    auto changed = want;
    // Slot 4 held the value the two keys shared. With the older key's value now a number, and the
    // 32-bit value rewritten under a differently cased name, that slot takes the new text
    // unexpanded and the list keeps its length.
    changed[4] = "C:\\GOG\\Duke";
    EXPECT_EQ(registry_places(host_registry), changed);
    test_registry_end();
#endif
    reg32.clear();
    reg64.clear();
    // With both maps emptied the fixed folders still come back: they depend on no value being
    // found.
    EXPECT_EQ(registry_places(fake_registry), (std::vector<std::string>{"C:\\DUKE3D", "C:\\GAMES\\DUKE3D"}));
    // A reader that reports REG_NONE yields no places at all, not even the fixed folders.
    EXPECT_TRUE(registry_places(no_registry).empty());
#ifndef _WIN32
    EXPECT_TRUE(registry_places(host_registry).empty()) << "this host has no registry";
#endif
}

// Every test runs in a made-up home. The art file sits in an episode folder that is also the
// working directory, and a runnable eduke32 is first on PATH.
class Detect : public Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        write_art();
        // PATH is saved and then pointed only at the test's bin folder, so the planted program is
        // the one found; TearDown puts the old value back.
        const char* p = std::getenv("PATH");
        old_path = p ? p : "";
        setenv("PATH", path("bin").c_str(), 1);
        runnable("bin/eduke32");
        // The episode's own folder, with its files: the start folder.
        fs::create_directories(path("episode"));
        // Moved rather than copied, so the art file exists only in the start folder.
        fs::rename(path("loader.kaf"), path("episode/loader.kaf"));
        ASSERT_EQ(chdir(path("episode").c_str()), 0);
        // game_places lists these system folders, so a real copy of the game there could decide a
        // result; the test stops instead of running on such a machine.
        for (const char* f : system) ASSERT_FALSE(fs::exists(std::string(f) + "/duke3d.grp")) << "this machine has the game in " << f;
#ifdef _WIN32
        test_registry_start();
#endif
    }
    void TearDown() override {
#ifdef _WIN32
        test_registry_end();
#endif
        setenv("PATH", old_path.c_str(), 1);
        Headless::TearDown();
    }
    // Copies this host's program under `name` and makes it executable (0755).
    // NothingFoundStoresNothing shows that detection needs this program on PATH as well as an
    // archive.
    void runnable(const std::string& name) {
        write(name, host_program());
        chmod(path(name).c_str(), 0755);
    }
#ifdef _WIN32
    // What the registry says of an installed copy: `folder` under the test
    // folder, in the 32-bit view (where Steam and GOG write) unless told.
    void installed(const std::string& key, const std::string& name, const std::string& folder, int view = REG_32) {
        test_registry_text(view, key, name, path(folder));
    }
    const std::string uninstall = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
    const std::string world_tour = uninstall + "Steam App 434050", megaton = uninstall + "Steam App 225140",
                      anthology = uninstall + "Steam App 359850", gog = "SOFTWARE\\GOG.com\\Games\\1207658730",
                      gog_old = "SOFTWARE\\GOG.com\\GOGDUKE3D",
                      zoom = "SOFTWARE\\ZOOM PLATFORM\\Duke Nukem 3D - Atomic Edition";
#endif
    // The game (its archive) in `folder` under the test folder.
    void game(const std::string& folder, const std::string& name = "DUKE3D.GRP") { write(folder + "/" + name, "group"); }
    // The whole program's start, until the menu waits; the folder stored.
    std::string first_start() {
        // The start counts as finished when the program waits for a key, that is, at its menu;
        // dukedir is read once the run has returned.
        EXPECT_TRUE(run([] { vexm_start(); }).waiting());
        return dukedir;
    }
    std::string old_path;
    // The two system folders that game_places lists last on non-Windows hosts.
    const char* system[2] = {"/usr/local/share/games/eduke32", "/usr/share/games/eduke32"};
};

TEST_F(Detect, SteamWithTwoLibraries) {
#ifdef _WIN32
    // World Tour's folder, first in the order, without the game; the
    // Megaton Edition's, in another library, with it; GOG's later.
    fs::create_directories(path("mnt/Lib One/steamapps/common/Duke Nukem 3D Twentieth Anniversary World Tour"));
    installed(world_tour, "InstallLocation", "mnt/Lib One/steamapps/common/Duke Nukem 3D Twentieth Anniversary World Tour");
    installed(megaton, "InstallLocation", "mnt/lib2/steamapps/common/Duke Nukem 3D\\");
    installed(gog, "path", "gog");
    game("gog");
#else
    // The second library holds the game; the first, listed first, does not.
    write("home/.steam/steam/steamapps/libraryfolders.vdf",
          "\"libraryfolders\" { \"0\" { \"path\" \"" + path("home/.steam/steam") + "\" } \"1\" { \"path\" \"" +
              path("mnt/Lib One") + "\" } \"2\" { \"path\" \"" + path("mnt/lib2") + "\" } }");
    // The "Lib One" library gets an empty common folder, so it is looked in and passed over.
    fs::create_directories(path("mnt/Lib One/steamapps/common"));
    game("mnt/lib2/steamapps/common/Duke Nukem 3D/gameroot");
    game("home/GOG Games/Duke Nukem 3D Atomic Edition");   // later in the order
#endif
    // On Windows this is the registered folder with gameroot appended, the same rule as the
    // trailing-backslash case in Registry.PlacesInOrder.
    game("mnt/lib2/steamapps/common/Duke Nukem 3D/gameroot");
    EXPECT_EQ(first_start(), path("mnt/lib2/steamapps/common/Duke Nukem 3D/gameroot"));
    // A fresh detection writes a leading zero byte and then the folder with no terminator; the
    // files starting with byte 1 in later tests are kept as they are.
    EXPECT_EQ(read("episode/vexm.kif"), "\0"s + path("mnt/lib2/steamapps/common/Duke Nukem 3D/gameroot"));
    char shown[29];
    // dukedir_shown fits the folder into at most 28 characters for the menu, and the buffer has
    // one more byte for the terminator; that text must be found drawn on screen.
    dukedir_shown(shown, 28, dukedir);
    EXPECT_TRUE(drawn(vidmem, 125, 112, shown, 2));
}

// The folder is named in lowercase, while on disk its parts and the archive's name differ in case.
// Detection must still match it and report the folder as it is spelt on disk.
TEST_F(Detect, StoredInTheFoldersOwnCase) {
#ifdef _WIN32
    installed(world_tour, "InstallLocation", "mnt/steamlibrary/steamapps/common/DUKE NUKEM 3D Twentieth Anniversary World Tour");
#else
    write("home/.local/share/Steam/steamapps/libraryfolders.vdf",
          "\"libraryfolders\" { \"1\" { \"path\" \"" + path("mnt/steamlibrary") + "\" } }");
#endif
    game("mnt/SteamLibrary/SteamApps/common/duke nukem 3d twentieth anniversary world tour", "duke3d.grp");
    EXPECT_EQ(first_start(), path("mnt/SteamLibrary/SteamApps/common/duke nukem 3d twentieth anniversary world tour"));
}

// Each case clears every place, puts the game in exactly one, and expects first_start to report
// that place; `also` makes the place known, through a registry value or an XDG variable.
TEST_F(Detect, EachPlaceAlone) {
    struct one { const char* what; std::string folder; std::function<void()> also; };
#ifdef _WIN32
    const one cases[] = {
        {"World Tour", "steam/World Tour", [this] { installed(world_tour, "InstallLocation", "steam/World Tour"); }},
        {"World Tour in the 64-bit view", "steam/World Tour",
         [this] { installed(world_tour, "InstallLocation", "steam/World Tour", REG_64); }},
        {"the Megaton Edition", "steam/Duke Nukem 3D/gameroot",
         [this] { installed(megaton, "InstallLocation", "steam/Duke Nukem 3D"); }},
        {"the 3D Realms Anthology", "anthology/Duke Nukem 3D",
         [this] { installed(anthology, "InstallLocation", "anthology\\"); }},
        {"GOG's", "GOG Games/Duke Nukem 3D Atomic Edition",
         [this] { installed(gog, "path", "GOG Games/Duke Nukem 3D Atomic Edition"); }},
        {"GOG's older key", "GOG Games/Duke3D", [this] { installed(gog_old, "PATH", "GOG Games/Duke3D"); }},
        {"ZOOM Platform's", "zoom/Duke Nukem 3D", [this] { installed(zoom, "InstallPath", "zoom/Duke Nukem 3D"); }},
        {"the episode inside the game folder", "", nullptr},
        {"the episode beside the game", "episode", nullptr},
    };
#else
    const one cases[] = {
        {"Flatpak's Steam", "home/.var/app/com.valvesoftware.Steam/.steam/steam/steamapps/common/Duke Nukem 3D/gameroot", nullptr},
        {"Steam in XDG_DATA_HOME", "data/Steam/steamapps/common/Duke Nukem 3D/gameroot",
         [this] { setenv("XDG_DATA_HOME", path("data").c_str(), 1); }},
        {"GOG's data folder", "home/GOG Games/Duke Nukem 3D Atomic Edition/data", nullptr},
        {"GOG's folder", "home/GOG Games/Duke Nukem 3D Atomic Edition", nullptr},
        {"EDuke32's folder", "home/.config/eduke32", nullptr},
        {"EDuke32's folder in XDG_CONFIG_HOME", "config/eduke32",
         [this] { setenv("XDG_CONFIG_HOME", path("config").c_str(), 1); }},
        {"the episode inside the game folder", "", nullptr},
        {"the episode beside the game", "episode", nullptr},
    };
#endif
    for (const one& c : cases) {
        SCOPED_TRACE(c.what);
#ifdef _WIN32
        test_registry_start();
        for (const char* f : {"steam", "anthology", "GOG Games", "zoom"}) fs::remove_all(path(f));
#endif
        // Everything an earlier case could have left is removed, the stored vexm.kif included,
        // because a stored folder would be kept and hide the new place.
        fs::remove_all(path("home"));
        fs::remove(path("DUKE3D.GRP"));
        fs::remove(path("episode/DUKE3D.GRP"));
        fs::remove(path("episode/vexm.kif"));
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
        if (c.also) c.also();
        // An empty folder stands for the test folder itself, the episode folder's parent, and the
        // expected result is then `dir`.
        game(c.folder.empty() ? "." : c.folder);
        EXPECT_EQ(first_start(), c.folder.empty() ? dir : path(c.folder));
    }
}

TEST_F(Detect, NothingFoundStoresNothing) {
#ifdef _WIN32
    installed(megaton, "InstallLocation", "steam/Duke Nukem 3D");
    fs::create_directories(path("steam/Duke Nukem 3D/gameroot"));
    installed(gog, "path", "gog");
    write("gog/DUKE3D.GRP", "group");
#else
    fs::create_directories(path("home/.steam/steam/steamapps/common/Duke Nukem 3D/gameroot"));
    write("home/GOG Games/Duke Nukem 3D Atomic Edition/DUKE3D.GRP", "group");
#endif
    fs::remove(path("bin/eduke32"));   // an archive alone is not the game
    // With the program gone the archives found count for nothing. The folder reads NOT SPECIFIED
    // and is stored between a zero byte and a trailing zero byte.
    EXPECT_EQ(first_start(), "NOT SPECIFIED");
    EXPECT_EQ(read("episode/vexm.kif"), "\0NOT SPECIFIED\0"s);
    EXPECT_TRUE(drawn(vidmem, 125, 112, "NOT SPECIFIED", 2));
}

// A state file starting with byte 1 is used as it is, even for a folder that does not exist. It is
// left unchanged although the game sits in a place detection would find.
TEST_F(Detect, AStoredFolderIsKept) {
    write("episode/vexm.kif", "\1/somewhere/else");
    game("home/GOG Games/Duke Nukem 3D Atomic Edition");
    EXPECT_EQ(first_start(), "/somewhere/else");
    EXPECT_EQ(read("episode/vexm.kif"), "\1/somewhere/else");
}

TEST_F(Detect, ReadOnlyStateFileKeepsTheFolderForThisRun) {
#ifdef _WIN32
    const std::string where = "GOG Games/Duke Nukem 3D Atomic Edition";
    installed(gog, "path", where);
#else
    const std::string where = "home/GOG Games/Duke Nukem 3D Atomic Edition";
#endif
    // A stored NOT SPECIFIED, even after byte 1, does not stop the search.
    write("episode/vexm.kif", "\1NOT SPECIFIED");
    readonly_file(path("episode/vexm.kif").c_str());
    game(where);
    EXPECT_EQ(first_start(), path(where));
    readonly_file(nullptr);
    // The folder was found and used for the run, yet with the state file made read-only through
    // readonly_file, the file still holds its old bytes.
    EXPECT_EQ(read("episode/vexm.kif"), "\1NOT SPECIFIED");
}

TEST_F(Detect, BadLibraryFilesAreSurvived) {
#ifdef _WIN32
    // Windows reads no library file: the registry's values before GOG's are
    // bad instead, and each is passed over.
    game("gog");
    installed(gog, "path", "gog");
    write("afile", "x");
    installed(world_tour, "InstallLocation", "afile");                                     // a file
    test_registry_number(REG_64, world_tour, "InstallLocation", 7);                        // a number
    test_registry_text(REG_32, megaton, "InstallLocation", "C:\\" + std::string(5000, 'x'));   // too long
    test_registry_text(REG_64, megaton, "InstallLocation", "steamapps\\common");           // not a full path
    test_registry_text(REG_32, anthology, "InstallLocation", "%ProgramFiles%\\Anthology", true);
    test_registry_text(REG_64, anthology, "InstallLocation", "");
    test_registry_text(REG_64, gog, "path", "\\\\");                                       // no share's name
    EXPECT_EQ(first_start(), path("gog"));
#else
    game("home/GOG Games/Duke Nukem 3D Atomic Edition");
    // A library file of 10 << 20 bytes, to check that a large file does not keep detection from
    // reaching the later place.
    std::string big(10 << 20, 'x');
    for (size_t i = 0; i < big.size(); i += 7) big[i] = "{}\"\\ \n/"[i % 7];
    // The stored folder is deleted before each run, so detection runs again instead of keeping the
    // previous result.
    for (const std::string& bad : {"\xff\xfe{{{{\"path\" \"\x01"s, big}) {
        write("home/.steam/steam/steamapps/libraryfolders.vdf", bad);
        fs::remove(path("episode/vexm.kif"));
        EXPECT_EQ(first_start(), path("home/GOG Games/Duke Nukem 3D Atomic Edition"));
    }
    // Not a file: a folder, and a named pipe that no one writes.
    const std::string vdf = path("home/.steam/steam/steamapps/libraryfolders.vdf");
    fs::remove(vdf);
    fs::create_directory(vdf);
    fs::remove(path("episode/vexm.kif"));
    EXPECT_EQ(first_start(), path("home/GOG Games/Duke Nukem 3D Atomic Edition"));
    fs::remove(vdf);
    // A plain blocking open of a FIFO for reading waits for a writer, so the run finishing here
    // shows that detection gets past it.
    ASSERT_EQ(mkfifo(vdf.c_str(), 0644), 0);
    fs::remove(path("episode/vexm.kif"));
    EXPECT_EQ(first_start(), path("home/GOG Games/Duke Nukem 3D Atomic Edition"));
#endif
}

// Fifty empty folders lie where detection looks. The modification time of every entry under mnt
// and home is compared before and after the start, and must come out the same: the search creates,
// removes and touches nothing.
TEST_F(Detect, LooksWithoutWriting) {
#ifdef _WIN32
    // Folders the registry names without the game, then the one with it.
    for (int i = 0; i < 50; ++i) fs::create_directories(path("mnt/lib/Game " + std::to_string(i)));
    installed(world_tour, "InstallLocation", "mnt/lib/Game 1");
    installed(megaton, "InstallLocation", "mnt/lib");
    installed(anthology, "InstallLocation", "mnt/lib/Game 2", REG_64);
    installed(zoom, "InstallPath", "home/.config/eduke32");
#else
    write("home/.steam/steam/steamapps/libraryfolders.vdf",
          "\"libraryfolders\" { \"1\" { \"path\" \"" + path("mnt/lib") + "\" } }");
    for (int i = 0; i < 50; ++i) fs::create_directories(path("mnt/lib/steamapps/common/Game " + std::to_string(i)));
#endif
    game("home/.config/eduke32");
    auto stamp = [this] {
        std::vector<std::pair<std::string, fs::file_time_type>> v;
        for (const auto& e : fs::recursive_directory_iterator(path("mnt")))
            v.push_back({e.path().string(), fs::last_write_time(e.path())});
        for (const auto& e : fs::recursive_directory_iterator(path("home")))
            v.push_back({e.path().string(), fs::last_write_time(e.path())});
        return v;
    };
    auto before = stamp();
    EXPECT_EQ(first_start(), path("home/.config/eduke32"));
    EXPECT_EQ(stamp(), before);
}

// The full search order, listed whether or not each place exists.
TEST_F(Detect, PlacesInOrder) {
#ifdef _WIN32
    // The registry's places, then the folders the DOS game's installer
    // offered; the places of a home folder are not looked at.
    installed(gog, "path", "gog");
    installed(megaton, "InstallLocation", "steam/Duke Nukem 3D");
    installed(world_tour, "InstallLocation", "wt", REG_64);
    write("home/.config/eduke32/DUKE3D.GRP", "group");
    // On Windows the list is the episode folder and its parent, then the registry's places, then
    // the two fixed folders. The home's eduke32 folder is not listed even though it holds the
    // game.
    EXPECT_EQ(game_places(), (std::vector<std::string>{path("episode"), dir, path("wt"), path("steam/Duke Nukem 3D/gameroot"),
                                                       path("gog"), "C:\\DUKE3D", "C:\\GAMES\\DUKE3D"}));
#else
    setenv("XDG_DATA_HOME", path("data").c_str(), 1);
    write("home/.steam/steam/steamapps/libraryfolders.vdf",
          "\"libraryfolders\" { \"0\" { \"path\" \"" + path("home/.steam/steam") +
              "/\" } \"1\" { \"path\" \"/mnt/lib\" } \"2\" { \"path\" \"relative/lib\" } \"3\" { \"path\" \".\" } }");
    const std::string mega = "/steamapps/common/Duke Nukem 3D/gameroot";
    const std::string wt = "/steamapps/common/Duke Nukem 3D Twentieth Anniversary World Tour";
    std::vector<std::string> want = {path("episode"), dir};
    // Each library gives two places, the gameroot folder and the other folder name. The relative
    // and "." entries give none, and the first path loses its trailing slash. The file's libraries
    // come first, then XDG_DATA_HOME's, then the two fixed home libraries.
    for (std::string lib : {path("home/.steam/steam"), "/mnt/lib"s, path("data/Steam"), path("home/.local/share/Steam"),
                            path("home/.var/app/com.valvesoftware.Steam/.steam/steam")}) {
        want.push_back(lib + mega);
        want.push_back(lib + wt);
    }
    // After the libraries come the data folder under home/GOG Games, that folder itself, eduke32's
    // config folder and then the system folders.
    want.push_back(path("home/GOG Games/Duke Nukem 3D Atomic Edition/data"));
    want.push_back(path("home/GOG Games/Duke Nukem 3D Atomic Edition"));
    want.push_back(path("home/.config/eduke32"));
    want.push_back(system[0]);
    want.push_back(system[1]);
    EXPECT_EQ(game_places(), want);
    unsetenv("XDG_DATA_HOME");
#endif
}

}  // namespace
