// Starting the game as the program ends: the order of the ways, EDuke32's
// arguments, the player's choice in VEXM_PLAY, refused map names and the
// report when nothing could start the game. Stand-in programs are scripts
// (on Windows, files with a Windows program's headers); the headless
// recorder shows every start that was tried.
#include "harness.h"

#include "shell/launch.h"
#include "shell/shell.h"
#include "state/state.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

// Fixture for the launch tests: it keeps the caller's PATH and VEXM_PLAY and puts them back
// afterwards, clears VEXM_PLAY so the automatic choice applies unless a test sets it, and limits
// PATH to folders under the test directory so only programs a test writes can be found.
class Play : public Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        save("PATH", path_was);
        save("VEXM_PLAY", play_was);
        unsetenv("VEXM_PLAY");
        // Ports and DOSBox come only from the test's own folders.
#ifdef _WIN32
        const char* between = ";";
#else
        const char* between = ":";
#endif
        // The first PATH entry is a folder that no test creates, so a lookup has to pass over a
        // missing entry before it reaches bin.
        setenv("PATH", (path("nothere") + between + path("bin")).c_str(), 1);
        // The game folder is given in DOS form, upper case with a backslash; the tests expect
        // every start to run in games/Duke, so the launcher has to resolve that spelling to the
        // real folder.
        std::strcpy(dukedir, "GAMES\\DUKE");   // as typed; the folder is games/Duke
        game = path("games/Duke");
    }
    // Undoes SetUp in reverse order: the environment is restored before the base fixture is torn
    // down.
    void TearDown() override {
        restore("PATH", path_was);
        restore("VEXM_PLAY", play_was);
        Headless::TearDown();
    }

    // The files a game folder can hold, and programs elsewhere.
    void runnable(const std::string& name) {
        // The file gets the harness's host program and mode 0755, so it counts as a program that
        // can be run; a plain write() without the chmod gives a file that is not one.
        write(name, host_program());
        chmod(path(name).c_str(), 0755);
    }
    // A 64-byte file that starts with "MZ"; the tests expect the launcher to treat it as a DOS
    // program, unlike host_exe().
    void dos_exe() { write("games/Duke/DUKE3D.EXE", std::string("MZ") + std::string(62, '\0')); }
    void host_exe() { runnable("games/Duke/DUKE3D.EXE"); }
    void grp() { write("games/Duke/DUKE3D.GRP", "group"); }

    // Ends the program with a launch request; what it printed is kept in
    // `out` and `err`.
    program_end end(const char* request) {
        std::strcpy(launchmap, request);
        // launch_duke is registered as an exit handler and the program then exits with 0, so the
        // launch is only attempted on the way out; a run that does not stop as ended fails the
        // test.
        run_result r = run([] {
            prog_atexit(launch_duke, false);
            prog_exit(0);
        });
        EXPECT_EQ(r.how, stop::ended) << request;
        out = r.out;
        err = r.err;
        return r.end;
    }
    // Paths of every start the recorder saw, in the order they were tried, including ones that
    // failed.
    std::vector<std::string> tried() const {
        std::vector<std::string> p;
        for (const exec_record& r : headless_execs()) p.push_back(r.path);
        return p;
    }
    // Expected port arguments for this fixture's folder and archive; with a null map, no map
    // argument is expected.
    std::vector<std::string> eduke32(const char* map = nullptr, const char* name = "eduke32") const {
        return port_args(name, game, grp_name, map);
    }

    std::string game, out, err;
    std::string grp_name = "DUKE3D.GRP";   // the archive as grp() writes it

private:
    // had tells an unset variable apart from one that is set to an empty string, so restore() can
    // unset it again.
    struct saved {
        bool had = false;
        std::string value;
    };
    static void save(const char* name, saved& s) {
        const char* v = std::getenv(name);
        s.had = v != nullptr;
        if (v) s.value = v;
    }
    static void restore(const char* name, const saved& s) {
        if (s.had) setenv(name, s.value.c_str(), 1);
        else unsetenv(name);
    }
    saved path_was, play_was;
};

// Expected DOSBox arguments: the current directory is mounted as c:, the prompt switches to it,
// runs the line and exits.
std::vector<std::string> dosbox(const std::string& line) {
    return {"dosbox", "-c", "mount c .", "-c", "c:", "-c", line, "-c", "exit"};
}

// Each case rebuilds the games and bin folders and lists every start that was tried; the last
// entry is the one that started the game. Programs in the game folder are tried as "./" names,
// while programs on PATH are tried by their full path.
TEST_F(Play, WaysAreTriedInOrder) {
    struct one {
        const char* what;
        std::function<void()> make;
        std::vector<std::string> tried;   // the last one started the game
    };
    const one cases[] = {
        {"the host runs duke3d.exe: EDuke32 beside it is not needed",
         [this] { host_exe(); grp(); runnable("games/Duke/eduke32"); },
         {"./DUKE3D.EXE"}},
        {"a DOS duke3d.exe: EDuke32 in the folder before DOSBox",
         [this] { dos_exe(); grp(); runnable("games/Duke/eduke32"); runnable("bin/dosbox"); },
         {"./DUKE3D.EXE", "./eduke32"}},
        {"the archive and EDuke32 only",
         [this] { grp(); runnable("games/Duke/eduke32"); },
         {"./eduke32"}},
        {"EDuke32 on PATH",
         [this] { grp(); runnable("bin/eduke32"); },
         {path("bin/eduke32")}},
        {"EDuke32 in the folder before the one on PATH",
         [this] { grp(); runnable("games/Duke/eduke32"); runnable("bin/eduke32"); },
         {"./eduke32"}},
        {"a folder's eduke32 that cannot be run is no port: PATH's is taken",
         [this] { grp(); write("games/Duke/eduke32", "x"); runnable("bin/eduke32"); },
         {path("bin/eduke32")}},
        {"a DOS duke3d.exe without EDuke32: DOSBox",
         [this] { dos_exe(); runnable("bin/dosbox"); },
         {"./DUKE3D.EXE", path("bin/dosbox")}},
    };
    for (const one& c : cases) {
        headless_reset();
        // Each case starts again from the test directory, because the expected starts run from the
        // game folder.
        ASSERT_EQ(chdir(dir.c_str()), 0);
        std::filesystem::remove_all(path("games"));
        std::filesystem::remove_all(path("bin"));
        c.make();
        program_end e = end("E1L1.MAP");
        EXPECT_TRUE(e.execd) << c.what << "\n" << err;
        // Ways that failed before the one that worked print nothing.
        EXPECT_EQ(err, "") << c.what;
        EXPECT_EQ(tried(), c.tried) << c.what;
        EXPECT_EQ(headless_exec().cwd, game) << c.what;
    }
}

TEST_F(Play, EDuke32GetsTheFolderTheArchiveAndTheMap) {
    grp();
    runnable("games/Duke/eduke32");
    struct one {
        const char* request;
        std::vector<std::string> argv;
    };
    // "nomap###" asks for no map, so no -map is passed; a name with a space is passed as a single
    // argument.
    const one cases[] = {
        {"nomap###", {"eduke32", "-j", game, "-nosetup", "-gamegrp", "DUKE3D.GRP"}},
        {"E1L1.MAP", {"eduke32", "-j", game, "-nosetup", "-gamegrp", "DUKE3D.GRP", "-map", "E1L1.MAP"}},
        {"my map.map", {"eduke32", "-j", game, "-nosetup", "-gamegrp", "DUKE3D.GRP", "-map", "my map.map"}},
    };
    for (const one& c : cases) {
        headless_reset();
        ASSERT_EQ(chdir(dir.c_str()), 0);
        EXPECT_TRUE(end(c.request).execd) << c.request;
        EXPECT_EQ(headless_exec().argv, c.argv) << c.request;
        EXPECT_EQ(headless_exec().cwd, game);
    }
}

// The archive is named as the folder spells it; without one (EDuke32 chosen
// for a folder that holds only the game's program) no archive is named.
TEST_F(Play, ArchiveNamedAsOnDisk) {
    // The archive is written as Duke3D.grp, and -gamegrp must name it with that exact spelling.
    runnable("games/Duke/eduke32");
    write("games/Duke/Duke3D.grp", "group");
    EXPECT_TRUE(end("nomap###").execd);
    EXPECT_EQ(headless_exec().argv, (std::vector<std::string>{"eduke32", "-j", game, "-nosetup", "-gamegrp", "Duke3D.grp"}));

    std::filesystem::remove(path("games/Duke/Duke3D.grp"));
    std::filesystem::create_directory(path("games/Duke/duke3d.grp"));   // a folder is no archive
    dos_exe();
    // Forcing EDuke32 keeps the launcher from running the DOS program, so the only archive
    // candidate is a directory and no -gamegrp is passed.
    setenv("VEXM_PLAY", "eduke32", 1);
    headless_reset();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    EXPECT_TRUE(end("nomap###").execd);
    EXPECT_EQ(headless_exec().argv, (std::vector<std::string>{"eduke32", "-j", game, "-nosetup"}));
}

// Names that start with '-' or hold a newline, a tab or DEL are refused, both by the automatic
// choice and by an explicit port: nothing is started, the exit code is 1 and a single error line
// quotes the name through printable(). Hyphens inside a name and UTF-8 letters are accepted.
TEST_F(Play, RefusedMapNameStartsNothing) {
    grp();
    runnable("games/Duke/eduke32");
    runnable("bin/raze");
    // "" is the automatic choice; "bin/raze" names a port by a relative path.
    for (const char* play : {"", "bin/raze"}) {
        for (const char* name : {"-nosound", "-", "a\nb.map", "a\tb.map", "a\x7f.map"}) {
            headless_reset();
            ASSERT_EQ(chdir(dir.c_str()), 0);
            setenv("VEXM_PLAY", play, 1);
            program_end e = end(name);
            EXPECT_FALSE(e.execd) << printable(name);
            EXPECT_EQ(e.code, 1);
            EXPECT_TRUE(headless_execs().empty()) << printable(name);
            EXPECT_NE(err.find("the map name \"" + printable(name) + "\""), std::string::npos) << err;
            // The only newline is the last character, so the whole message is one line.
            EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        }
    }
    EXPECT_TRUE(port_map_name("E1L1.MAP"));
    EXPECT_TRUE(port_map_name("a-b.map"));
    EXPECT_TRUE(port_map_name("\xC3\xA9t\xC3\xA9.map"));
}

// Every way is available, so each value must start exactly one program with no fallback. The host
// program receives "duke3d.exe map E1L1.MAP"; named ports get the EDuke32-style arguments, with
// the name the user typed as argv[0].
TEST_F(Play, TheChoiceInVexmPlay) {
    host_exe();
    grp();
    runnable("bin/eduke32");
    runnable("bin/dosbox");
    runnable("bin/raze");
    runnable("ports/Raze");
    struct one {
        const char* value;
        std::string started;
        std::vector<std::string> argv;
    };
    const one cases[] = {
        {"", "./DUKE3D.EXE", {"duke3d.exe", "map", "E1L1.MAP"}},
        {"native", "./DUKE3D.EXE", {"duke3d.exe", "map", "E1L1.MAP"}},
        {"EDuke32", path("bin/eduke32"), eduke32("E1L1.MAP")},
        {"eduke32", path("bin/eduke32"), eduke32("E1L1.MAP")},
        {"raze", path("bin/raze"), eduke32("E1L1.MAP", "raze")},
#ifdef _WIN32
        {"ports/raze", path("ports/raze"), eduke32("E1L1.MAP", "raze")},   // Windows finds it whatever the case
#else
        {"ports/raze", path("ports/Raze"), eduke32("E1L1.MAP", "raze")},   // found ignoring case
#endif
    };
    for (const one& c : cases) {
        headless_reset();
        ASSERT_EQ(chdir(dir.c_str()), 0);
        setenv("VEXM_PLAY", c.value, 1);
        EXPECT_TRUE(end("E1L1.MAP").execd) << c.value << ": " << err;
        EXPECT_EQ(headless_execs().size(), 1u) << c.value;
        EXPECT_EQ(headless_exec().path, c.started) << c.value;
        EXPECT_EQ(headless_exec().argv, c.argv) << c.value;
        EXPECT_EQ(headless_exec().cwd, game) << c.value;
    }
    headless_reset();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    // An absolute path is used as given, and its last part, "Raze", becomes argv[0].
    setenv("VEXM_PLAY", path("ports/Raze").c_str(), 1);
    EXPECT_TRUE(end("nomap###").execd);
    EXPECT_EQ(headless_exec().path, path("ports/Raze"));
    EXPECT_EQ(headless_exec().argv, eduke32(nullptr, "Raze"));

    // DOSBox takes only a DOS program.
    headless_reset();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    // The DOS file replaces the host program, so DOSBox may run it and no other way is tried.
    dos_exe();
    setenv("VEXM_PLAY", "dosbox", 1);
    EXPECT_TRUE(end("E1L1.MAP").execd) << err;
    EXPECT_EQ(tried(), std::vector<std::string>{path("bin/dosbox")});
    EXPECT_EQ(headless_exec().argv, dosbox("DUKE3D.EXE map E1L1.MAP"));
}

// The folder holds only a DOS program and the archive, and no port exists. Each forced choice
// fails with its own reason after the common prefix; only "native" makes a start attempt, on
// DUKE3D.EXE itself.
TEST_F(Play, AChoiceThatCannotBeSaysWhy) {
    dos_exe();
    grp();
    struct one {
        const char* value;
        std::string says;
    };
    const one cases[] = {
        {"native", std::string("with VEXM_PLAY=native: DUKE3D.EXE could not be run (") + cannot_run + ")"},
        {"eduke32", "with VEXM_PLAY=eduke32: no EDuke32 (eduke32) in the folder or on PATH"},
        {"dosbox", "with VEXM_PLAY=dosbox: no DOSBox (dosbox on PATH, or DOSBox\\DOSBox.exe in the folder)"},
        {"raze", "with VEXM_PLAY=raze: no raze on PATH"},
        {"/no/such/port",
         "with VEXM_PLAY=/no/such/port: /no/such/port (/no/such/port) could not be run (not found)"},
    };
    for (const one& c : cases) {
        headless_reset();
        ASSERT_EQ(chdir(dir.c_str()), 0);
        setenv("VEXM_PLAY", c.value, 1);
        program_end e = end("nomap###");
        EXPECT_FALSE(e.execd) << c.value;
        EXPECT_EQ(e.code, 1) << c.value;
        EXPECT_EQ(err, "vexm: the game in \"" + game + "\" was not started " + c.says + "\n");
        EXPECT_LE(headless_execs().size(), 1u) << c.value << ": no other way is tried";
    }
    // A host program is no case for DOSBox.
    headless_reset();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    // DOSBox exists here, but the host program is refused before anything is started.
    host_exe();
    runnable("bin/dosbox");
    setenv("VEXM_PLAY", "dosbox", 1);
    EXPECT_EQ(end("nomap###").code, 1);
    EXPECT_NE(err.find(": DUKE3D.EXE is not a DOS program for DOSBox\n"), std::string::npos) << err;
    EXPECT_TRUE(headless_execs().empty());
}

// Each reason follows the common prefix, goes to stderr as one line with nothing on stdout, and
// also reaches the desktop alert without its newline.
TEST_F(Play, NothingStartedEndsWithOneLineAndExitCodeOne) {
    struct one {
        const char* what;
        std::function<void()> make;
        std::string says;
    };
    // In the automatic order, every failed way adds its reason, joined by "; ".
    const std::string dos_none = std::string("DUKE3D.EXE could not be run (") + cannot_run +
                                 "); no EDuke32 (eduke32) in the folder or on PATH; no DOSBox (dosbox on PATH, or "
                                 "DOSBox\\DOSBox.exe in the folder)";
    const one cases[] = {
        {"a DOS game and no way to run it", [this] { dos_exe(); grp(); }, dos_none},
        {"the archive without EDuke32", [this] { grp(); },
         "it holds neither DUKE3D.EXE nor DUKE3D.GRP with EDuke32 (eduke32 in the folder or on PATH)"},
        {"a folder named duke3d.exe",
         [this] { std::filesystem::create_directories(path("games/Duke/duke3d.exe")); },
         "it holds neither DUKE3D.EXE nor DUKE3D.GRP with EDuke32 (eduke32 in the folder or on PATH)"},
    };
    for (const one& c : cases) {
        headless_reset();
        ASSERT_EQ(chdir(dir.c_str()), 0);
        std::filesystem::remove_all(path("games"));
        // The game folder is recreated empty, so each case sees only the files it makes.
        std::filesystem::create_directories(game);
        c.make();
        program_end e = end("E1L1.MAP");
        EXPECT_EQ(out, "") << c.what;
        EXPECT_FALSE(e.execd) << c.what;
        EXPECT_EQ(e.code, 1) << c.what;
        std::string line = "vexm: the game in \"" + game + "\" was not started: " + c.says;
        EXPECT_EQ(err, line + "\n") << c.what;
        EXPECT_EQ(headless_alerts(), std::vector<std::string>{line}) << c.what << ": the desktop shows it too";
    }

    // A folder that cannot be entered is named as typed.
    headless_reset();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    // A folder that cannot be resolved is reported by dukedir as typed, not as a resolved path.
    std::strcpy(dukedir, "NOWHERE");
    program_end e = end("nomap###");
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(err, "vexm: the game in \"NOWHERE\" was not started: its folder cannot be entered\n");
    EXPECT_TRUE(headless_execs().empty());

    // No request: nothing is tried and nothing said.
    headless_reset();
    // An empty launchmap means no request was made: the exit code stays 0.
    e = end("");
    EXPECT_EQ(e.code, 0);
    EXPECT_EQ(err, "");
    EXPECT_TRUE(headless_alerts().empty());
}

// null and "" mean automatic; the three keywords match in any case, and anything else, even a
// keyword with a trailing space, is taken as a port path.
TEST_F(Play, TheChoiceIsReadInAnyCase) {
    EXPECT_EQ(play_choice(nullptr), PLAY_AUTO);
    EXPECT_EQ(play_choice(""), PLAY_AUTO);
    EXPECT_EQ(play_choice("NATIVE"), PLAY_NATIVE);
    EXPECT_EQ(play_choice("eDuke32"), PLAY_EDUKE32);
    EXPECT_EQ(play_choice("DOSBox"), PLAY_DOSBOX);
    EXPECT_EQ(play_choice("native "), PLAY_PORT);
    EXPECT_EQ(play_choice("/usr/games/eduke32"), PLAY_PORT);
}

}  // namespace
