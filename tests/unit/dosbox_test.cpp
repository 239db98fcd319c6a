// Starting a DOS copy of the game through DOSBox when the host cannot run
// it: which files and names qualify, where DOSBox is looked for, and what
// the exit handler starts (on the headless recorder).
#include "harness.h"

#include "shell/launch.h"
#include "shell/shell.h"
#include "state/state.h"

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

// An MZ header (64 bytes) whose e_lfanew points at `lfanew`.
std::string mz(uint32_t lfanew = 0) {
    std::string h(64, '\0');
    h[0] = 'M';
    h[1] = 'Z';
    // The offset is stored low byte first at bytes 60 to 63. For example, lfanew 100000 (0x186A0)
    // puts A0, 86, 01, 00 there, and the default 0 leaves all four zero.
    for (int i = 0; i < 4; ++i) h[size_t(60 + i)] = char((lfanew >> (8 * i)) & 0xFF);
    return h;
}

// What separates PATH's folders on this host.
#ifdef _WIN32
const std::string sep = ";";
#else
const std::string sep = ":";
#endif

// Saves PATH on set-up and puts it back on tear-down, because every test below overwrites PATH
// with folders inside the test folder.
class Dosbox : public Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        const char* p = std::getenv("PATH");
        // had_path tells an unset PATH apart from an empty one, so TearDown can unset it again
        // instead of leaving an empty value behind.
        had_path = p != nullptr;
        if (p) old_path = p;
    }
    void TearDown() override {
        if (had_path) setenv("PATH", old_path.c_str(), 1);
        else unsetenv("PATH");
        Headless::TearDown();
    }
    // Writes host_program() under `name` and adds the execute bits, so the host can start it.
    void executable(const std::string& name) {
        write(name, host_program());
        chmod(path(name).c_str(), 0755);
    }
    // A game folder GAME holding `exe` (not executable), a folder bin with a
    // dosbox program on PATH, and the launch request `request`.
    run_result launch(const std::string& exe, const std::string& bytes, const char* request) {
        write("GAME/" + exe, bytes);
        executable("bin/dosbox");
        // "nothere" is never created, so the search has to step past a missing folder before it
        // reaches bin.
        setenv("PATH", (path("nothere") + sep + path("bin")).c_str(), 1);
        // dukedir and launchmap are the globals that launch_duke reads for the game folder and the
        // requested map.
        std::strcpy(dukedir, path("GAME").c_str());
        std::strcpy(launchmap, request);
        // The handler is registered with false, which the fatal tests show means it runs on an
        // ordinary end only. prog_exit(0) then triggers it, so any exec happens during the exit.
        return run([] {
            prog_atexit(launch_duke, false);
            prog_exit(0);
        });
    }

    bool had_path = false;
    std::string old_path;
};

// This is the argv DOSBox is expected to get: mount the working folder as C:, switch to it, run
// `line`, then close DOSBox when the command returns.
std::vector<std::string> dosbox_words(const std::string& line) {
    return {"dosbox", "-c", "mount c .", "-c", "c:", "-c", line, "-c", "exit"};
}

// The cases expect 8.3 names in either case, with or without an extension. An empty base, a bare
// trailing dot, an over-long part, a second dot, spaces, control bytes, shell or DOS special
// characters and non-ASCII bytes are refused. Device names are refused even with an extension
// ("CON.MAP"), while "CONSOLE" and "COM10" pass.
TEST_F(Dosbox, PlainDosNames) {
    const char* good[] = {"E1L1.MAP", "e1l1.map", "A", "ABCDEFGH.ABC", "X.M", "!#$&'()-.@^_",
                          "`{}~.MAP", "map", "DUKE3D.EXE", "CONSOLE.MAP", "COM10.MAP"};
    for (const char* n : good) EXPECT_TRUE(dos_command_name(n)) << n;
    const char* bad[] = {"", ".MAP", "NAME.", "ABCDEFGHI.MAP", "A.MAPS", "A.B.C", "A B.MAP", "A\nB.MAP",
                         "A\rB", "A\tB", "%PATH%.MAP", "A\"B.MAP", "A<B", "A>B", "A|B", "A;B", "A,B",
                         "A=B", "A+B", "A*B", "A?B", "A/B", "A\\B", "A:B", "A[B]", "\xE9T\xE9.MAP",
                         "CON", "con.map", "NUL.MAP", "Com1.map", "LPT3", "AUX.X", "PRN", "CLOCK$.MAP"};
    // printable escapes the control bytes, so each failure message stays on one line.
    for (const char* n : bad) EXPECT_FALSE(dos_command_name(n)) << printable(n);
}

// A file counts as DOS when it starts with MZ or ZM, unless its e_lfanew leads to a "PE\0\0"
// header. A bare "MZ" that is too short for a header still counts, and so does an offset past the
// end.
TEST_F(Dosbox, OnlyDosExecutablesQualify) {
    std::string pe = mz(64) + std::string("PE\0\0", 4);
    struct one {
        const char* what;
        std::string bytes;
        bool dos;
    };
    const one cases[] = {
        {"MZ program", mz() + "code", true},
        {"ZM program", "ZM" + std::string(100, '\0'), true},
        {"tiny MZ file", "MZ", true},
        {"MZ whose header points past the end", mz(100000), true},
        {"Windows program", pe, false},
        {"Linux program", "\x7f" "ELF" + std::string(60, '\0'), false},
        {"script", "#!/bin/sh\n", false},
        {"empty file", "", false},
    };
    for (const one& c : cases) {
        write("f", c.bytes);
        EXPECT_EQ(prog_isdos(path("f").c_str()), c.dos) << c.what;
    }
    write("f", mz());
    // The relative "F" is looked up in the current folder, which is the test folder, and it must
    // match the file written as "f".
    EXPECT_TRUE(prog_isdos("F")) << "looked up ignoring case";
    EXPECT_FALSE(prog_isdos(path("missing").c_str()));
    ASSERT_EQ(mkdir(path("dir").c_str(), 0755), 0);
    EXPECT_FALSE(prog_isdos(path("dir").c_str()));
#ifndef _WIN32  // Windows has no FIFOs in folders
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
    // Opening a FIFO that has no writer can block, so this also checks that prog_isdos returns
    // false instead of hanging.
    EXPECT_FALSE(prog_isdos(path("fifo").c_str())) << "and returns";
#endif
}

// Only absolute PATH entries are searched. Empty entries, "." and relative folders are skipped
// even when they hold a dosbox, and so are a non-executable file and a folder named dosbox.
TEST_F(Dosbox, FoundOnlyInAbsoluteFoldersOfPath) {
    executable("dosbox");          // in the current directory: never taken
    executable("rel/dosbox");
    write("plain/dosbox", "not executable");
    ASSERT_EQ(mkdir(path("dirs").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(path("dirs/dosbox").c_str(), 0755), 0);
    executable("one/dosbox");
    executable("two/dosbox");
    auto find = [](const char* list) -> std::string {
        if (list) setenv("PATH", list, 1);
        else unsetenv("PATH");
        char found[PROGPATH];
        return prog_find(nullptr, "dosbox", found, sizeof found) == 0 ? found : "";
    };
    EXPECT_EQ(find(nullptr), "");
    EXPECT_EQ(find(""), "");
    // Leading, doubled and trailing separators make empty entries, and these must not stand for
    // the current folder.
    EXPECT_EQ(find((sep + "." + sep + "rel" + sep + sep).c_str()), "");
    EXPECT_EQ(find((path("plain") + sep + path("dirs")).c_str()), "");
    std::string list = "." + sep + sep + "rel" + sep + path("plain") + sep + path("dirs") + sep + path("one") + "/" +
                       sep + path("two");
    // The first usable entry wins, and its trailing "/" is not doubled in the result: the path is
    // one/dosbox, not one//dosbox.
    EXPECT_EQ(find(list.c_str()), path("one") + "/dosbox");
    // A path that does not fit is not found.
    char small[8];
    // Eight bytes cannot hold an absolute path to dosbox, so the search reports failure instead of
    // returning a cut path.
    EXPECT_NE(prog_find(nullptr, "dosbox", small, sizeof small), 0);
}

// dosbox_args returns -1 when it filled `out`, 1 when the map name is refused and 0 when the
// program's own name is not a DOS command. The name keeps its spelling on disk, and " map NAME" is
// added only when a map is given.
TEST_F(Dosbox, CommandTakesTheNameOnDiskAndTheTail) {
    std::vector<std::string> out;
    EXPECT_EQ(dosbox_args("DUKE3D.EXE", "E1L1.MAP", &out), -1);
    EXPECT_EQ(out, dosbox_words("DUKE3D.EXE map E1L1.MAP"));
    EXPECT_EQ(dosbox_args("Duke3d.Exe", nullptr, &out), -1);
    EXPECT_EQ(out, dosbox_words("Duke3d.Exe"));
    out.clear();
    EXPECT_EQ(dosbox_args("DUKE3D.EXE", "A.MAP\nDEL *.*", &out), 1);
    EXPECT_EQ(dosbox_args("MY GAME.EXE", nullptr, &out), 0);
    // out was cleared before the two refusals, so this shows that neither refusal added any words.
    EXPECT_TRUE(out.empty());
}

TEST_F(Dosbox, ExitHandlerStartsADosGameThroughDosbox) {
    struct one {
        const char* exe;
        const char* request;
        const char* line;
    };
    // "nomap###" starts the game with no map argument, and a lower-case file name is passed on as
    // it is spelled.
    const one cases[] = {
        {"DUKE3D.EXE", "E1L1.MAP", "DUKE3D.EXE map E1L1.MAP"},
        {"DUKE3D.EXE", "nomap###", "DUKE3D.EXE"},
        {"duke3d.exe", "my~map.map", "duke3d.exe map my~map.map"},
    };
    for (const one& c : cases) {
        // The MZ header makes the file a DOS program, and it was written without execute bits, so
        // the host cannot run it and DOSBox is used.
        run_result end = launch(c.exe, mz() + "game", c.request);
        EXPECT_EQ(end.err, "") << c.request;
        EXPECT_EQ(end.how, stop::ended) << c.request;
        EXPECT_TRUE(end.end.execd) << c.request;
        EXPECT_EQ(end.end.code, 0);
        const exec_record& r = headless_exec();
        EXPECT_EQ(r.path, path("bin/dosbox"));
        // DOSBox starts in the game folder, which is what "mount c ." mounts as C:.
        EXPECT_EQ(r.cwd, path("GAME"));
        EXPECT_EQ(r.argv, dosbox_words(c.line)) << c.request;
        // Each case removes its file, so the next case, whose name may differ only in case, finds
        // only its own.
        std::remove(path("GAME/" + std::string(c.exe)).c_str());
    }
}

TEST_F(Dosbox, HostileMapNameStartsNothingAndSaysWhy) {
    // The refusal is DOSBox's own message, and the program ends with 1.
    const char* names[] = {"A.MAP\nDEL *.*", "MY MAP.MAP", "%X%.MAP", "A>B.MAP", "CON.MAP", "LONGNAME1.MAP"};
    for (const char* n : names) {
        run_result r = launch("DUKE3D.EXE", mz(), n);
        const std::string& err = r.err;
        EXPECT_EQ(r.how, stop::ended) << printable(n);
        EXPECT_FALSE(r.end.execd) << printable(n);
        EXPECT_EQ(r.end.code, 1);
        EXPECT_EQ(headless_exec().path, "./DUKE3D.EXE");  // only the direct attempt was made
        EXPECT_NE(err.find("map name \"" + printable(n) + "\""), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line, control characters shown escaped";
    }
}

// PATH holds only relative entries and a missing folder, so no DOSBox is found. A dosbox inside
// the game folder is not one of the places listed in the message, so it is not used either.
TEST_F(Dosbox, WithoutDosboxOrForAHostProgramTheEndSaysWhy) {
    // No DOSBox on PATH; one in the game folder is not taken.
    write("GAME/DUKE3D.EXE", mz());
    executable("GAME/dosbox");
    setenv("PATH", ("." + sep + "GAME" + sep + path("nothere")).c_str(), 1);
    std::strcpy(dukedir, path("GAME").c_str());
    std::strcpy(launchmap, "A B.MAP");
    run_result r = run([] {
        prog_atexit(launch_duke, false);
        prog_exit(0);
    });
    EXPECT_EQ(r.how, stop::ended);
    EXPECT_EQ(r.err,
              "vexm: the game in \"" + path("GAME") + "\" was not started: DUKE3D.EXE could not be run (" +
                  cannot_run + "); no EDuke32 (eduke32) in the folder or on PATH; "
              "no DOSBox (dosbox on PATH, or DOSBox\\DOSBox.exe in the folder)\n");
    EXPECT_EQ(r.end.code, 1);
    EXPECT_FALSE(r.end.execd);
    EXPECT_EQ(headless_exec().path, "./DUKE3D.EXE");

    // A program for the host that fails to start is not handed to DOSBox.
    headless_reset();
    std::remove(path("GAME/DUKE3D.EXE").c_str());
    // A shell script is not DOS. After the direct attempt fails, nothing else is started, and only
    // that one exec is recorded.
    r = launch("DUKE3D.EXE", "#!/bin/sh\n", "E1L1.MAP");
    EXPECT_NE(r.err.find("; DUKE3D.EXE is not a DOS program for DOSBox\n"), std::string::npos);
    EXPECT_EQ(r.how, stop::ended);
    EXPECT_EQ(r.end.code, 1);
    EXPECT_FALSE(r.end.execd);
    EXPECT_EQ(headless_execs().size(), 1u);
    EXPECT_EQ(headless_exec().path, "./DUKE3D.EXE");
}

}  // namespace
