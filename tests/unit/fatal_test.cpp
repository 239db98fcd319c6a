// The fatal end: every failure that ends the program says why once on
// standard output and once where the desktop would show a message box, ends
// with exit code 1, and runs only the exit handlers that are meant to run
// after a failure.
#include "harness.h"

#include "install/plan.h"
#include "shell/shell.h"
#include "state/kif.h"
#include "state/state.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

class Fatal : public Headless {};

struct fatal_case {
    const char* what;
    std::function<void()> arrange;
    std::function<void()> act;
    std::string out;    // on standard output
    std::string box;    // in the message box
    int mode;           // the display mode the program ends in
};

TEST_F(Fatal, EachEndSaysWhyOnceWithExitCodeOne) {
    const fatal_case cases[] = {
        {"no off-screen buffer", [] { mem_fail_at(1), headless_key('x'); }, [] { vexm_start(); },
         "\n\n\rInsufficient Memory for Off-Screen Buffer\n\n\r", "Insufficient Memory for Off-Screen Buffer",
         VGA_TEXT},
        {"no picture store", [] { mem_fail_at(2); }, [] { vexm_start(); }, "\nInsufficient Memory to load art\n",
         "Insufficient Memory to load art", VGA_TEXT},
        // The art file's message stands over the picture.
        {"no art file", [] { std::remove("loader.kaf"); }, [] { vexm_start(); }, "\nCannot open file\n", "Cannot open file", VGA_13H},
        {"no vexm.kif", [] {}, [] { putinststat(1); }, "\nFile error : vexm.kif could not be opened\n",
         "File error : vexm.kif could not be opened", VGA_TEXT},
        {"no Duke directory", [] { std::strcpy(dukedir, "NOWHERE"); },
         [] {
             seqdirs d;
             plan_dirs(&d);
         },
         "\nThe Duke directory NOWHERE cannot be found\n", "The Duke directory NOWHERE cannot be found", VGA_TEXT},
        // A message the program words itself names the path as the host
        // writes it and the program by its name here.
        {"backup folder is a file",
         [this] {
             mkdir(path("DUKE3D").c_str(), 0777);
             write("DUKE3D/vexm_bu", "x");
             std::strcpy(dukedir, "DUKE3D");
         },
         [] {
             seqdirs d;
             plan_dirs(&d);
             plan_backupdir(&d);
         },
         "\nDUKE3D/vexm_bu is not a folder: nothing was changed\nPlease move it away and run vexm again\n",
         "DUKE3D/vexm_bu is not a folder: nothing was changed\nPlease move it away and run vexm again", VGA_TEXT},
    };
    for (const fatal_case& c : cases) {
        headless_reset();
        vexmoor::vars_reset();
        write_art();
        c.arrange();
        vga_setmode(VGA_13H);
        run_result r = run(c.act);
        ASSERT_EQ(r.how, stop::ended) << c.what;
        EXPECT_EQ(r.end.code, 1) << c.what;
        EXPECT_EQ(r.out, host_text(c.out)) << c.what;
        EXPECT_EQ(headless_alerts(), std::vector<std::string>{host_text(c.box)}) << c.what;
        EXPECT_EQ(headless_mode(), c.mode) << c.what;
    }
}

std::string ran;
void on_error_too() { ran += "a"; }
void on_exit_only() { ran += "b"; }
void fails_again() {
    ran += "c";
    prog_fatal("\nsecond\n");
}

TEST_F(Fatal, RunsOnlyTheHandlersMarkedForErrors) {
    ran.clear();
    prog_atexit(on_error_too, true);
    prog_atexit(on_exit_only, false);
    run_result r = run([] { prog_fatal("\nfirst\n"); });
    EXPECT_EQ(ran, "a");
    EXPECT_EQ(r.end.code, 1);

    // The ordinary end runs them all, newest first.
    headless_reset();
    ran.clear();
    prog_atexit(on_error_too, true);
    prog_atexit(on_exit_only, false);
    r = run([] { prog_exit(0); });
    EXPECT_EQ(ran, "ba");
    EXPECT_EQ(r.end.code, 0);
    EXPECT_TRUE(headless_alerts().empty());

    // A handler that fails in turn does not hide the first message.
    headless_reset();
    ran.clear();
    prog_atexit(fails_again, true);
    r = run([] { prog_fatal("\nfirst\n"); });
    EXPECT_EQ(ran, "c");
    EXPECT_EQ(r.end.code, 1);
    EXPECT_EQ(r.out, "\nfirst\n");
    EXPECT_EQ(headless_alerts(), std::vector<std::string>{"first"});

    // And the end after that is a fresh one: its message is shown.
    headless_reset();
    r = run([] { prog_fatal("\nthird\n"); });
    EXPECT_EQ(headless_alerts(), std::vector<std::string>{"third"});
}

void cleans() { ran += "x"; }

TEST_F(Fatal, CleansUpFirstWhileAStepIsUnderWay) {
    ran.clear();
    prog_atexit(on_error_too, true);
    prog_fatal_cleanup(cleans);
    run_result r = run([] { prog_fatal("\nfirst\n"); });
    EXPECT_EQ(ran, "xa");  // before the handlers, once

    // A step that ended clears it: a later fatal end has nothing to undo.
    headless_reset();
    ran.clear();
    prog_fatal_cleanup(cleans);
    prog_fatal_cleanup(nullptr);
    r = run([] { prog_fatal("\nsecond\n"); });
    EXPECT_EQ(ran, "");
    EXPECT_EQ(r.end.code, 1);
}

TEST_F(Fatal, NeverStartsTheGame) {
    // A map was chosen, then an install ends on a failure: the game-start
    // handler, registered as start-up registers it, starts nothing.
    mkdir(path("DUKE3D").c_str(), 0777);
    write("DUKE3D/DUKE3D.EXE", "#!/bin/sh\n");
    chmod(path("DUKE3D/DUKE3D.EXE").c_str(), 0755);
    std::strcpy(dukedir, "DUKE3D");
    std::strcpy(launchmap, "E1L1.MAP");
    prog_atexit(launch_duke, false);
    run_result r = run([] { prog_fatal("\nError writing the backup list vexm.lst\n"); });
    EXPECT_EQ(r.end.code, 1);
    EXPECT_FALSE(r.end.execd);
    EXPECT_TRUE(headless_execs().empty());
}

}  // namespace
