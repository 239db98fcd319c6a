// Stopping an install or an uninstall at any file operation, by a failure or
// by the process ending there, never costs a game file: running the
// installer again as the flag then says, and then uninstalling, brings back
// every original byte for byte under its own name.
#include "install_fixture.h"

#include <set>
#ifndef _WIN32
#include <sys/wait.h>
#endif
#include <unistd.h>

using namespace install_test;

namespace {

class Sweep : public Installer {
public:
    // For the shapes' arrangements.
    using Headless::path;
    using Headless::write;

protected:
    void SetUp() override {
        Installer::SetUp();
        write_game();
        write("vexm.kgf", grp::episode_file());
        pristine = game();
        for (const char* n : episodefiles) episode_names.insert(n);
    }

    std::map<std::string, std::string> pristine;
    std::set<std::string> episode_names;

    void copy_folder(const std::string& from, const std::string& to) {
        fs::remove_all(path(to));
        fs::copy(path(from), path(to), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }

    // A new start of the program: install or uninstall as the flag on disk
    // says, until a run completes; then uninstall if installed.
    void recover(const std::string& where) {
        bool done = false;
        for (int run_no = 0; run_no < 3 && !done; ++run_no) {
            inst_stat = uint8_t(flag_on_disk());
            auto o = run([] {
                if (inst_stat == 0) install(0);
                else uninstall();
            });
            done = o.returned();
            if (!done) ADD_FAILURE() << where << ": a run without faults " << o.how << ": " << o.out;
        }
        if (flag_on_disk() != 0) {
            inst_stat = 1;
            auto o = run([] { uninstall(); });
            EXPECT_EQ(o.how, stop::returned) << where << ": " << o.out;
        }
        EXPECT_EQ(flag_on_disk(), 0) << where;
    }

    // Every game file as it was, and nothing else.
    void check(const std::string& where) {
        auto g = game();
        for (const auto& [name, data] : pristine) {
            auto it = g.find(name);
            if (it == g.end()) ADD_FAILURE() << where << ": " << name << " is gone";
            else if (it->second != data) ADD_FAILURE() << where << ": " << name << " changed";
        }
        for (const auto& [name, data] : g)
            if (!pristine.count(name)) ADD_FAILURE() << where << ": unexpected " << name;
    }

    // Runs `seq` from the state kept in "start" (with `flag`), stopping at
    // every file operation in turn, then recovers and checks.
    void sweep(int flag, const std::function<void()>& seq, const char* what) {
        fault_at(100000000, FAULT_FAIL);
        try {
            seq();
        } catch (...) {
            ADD_FAILURE() << what << " did not complete";
        }
        long total = fault_ops();
        fault_at(0, 0);
        ASSERT_GT(total, 50);
        for (int how : {FAULT_FAIL, FAULT_STOP})
            for (long n = 1; n <= total; ++n) {
                copy_folder("start", "DUKE3D");
                set_flag(flag);
                fault_at(n, how);
                run(seq);
                std::string where = std::string(what) + (how == FAULT_FAIL ? " failing" : " stopped") +
                                    " at operation " + std::to_string(n);
                recover(where);
                check(where);
                if (HasFailure()) return;
            }
    }
};

TEST_F(Sweep, InstallStoppedAnywhere) {
    copy_folder("DUKE3D", "start");
    copy_folder("start", "DUKE3D");
    sweep(0, [] { install(0); }, "install");
}

// Game folders of unusual but real shapes: each is either refused before
// anything changes, with a message naming what is in the way, or installed
// and uninstalled (stopped at any point and run again) back to exactly what
// it was.
struct shape {
    const char* what;
    std::function<void(Sweep&)> arrange;
    std::string refusal;  // empty: the install goes ahead
};

TEST_F(Sweep, GameFolderShapes) {
    const std::string in_the_way = "Please move it away and run vexm again\n";
    auto foreign = [](const char* name) {
        return [name](Sweep& t) {
            auto e = grp::episode();
            e[8].name = name;
            t.write("vexm.kgf", grp::file(e));
        };
    };
    const shape shapes[] = {
        {"names differing only in case",
         [](Sweep& t) {
             t.write("DUKE3D/e1l1.map", "a second map under the same name");
             t.write("DUKE3D/defs.con", "a second script");
             t.write("DUKE3D/Tiles001.Art", "more tiles");
         },
         ""},
        {"no loose scripts",
         [](Sweep& t) {
             for (const char* n : {"DEFS.CON", "GAME.CON", "USER.CON"}) fs::remove(t.path("DUKE3D/") + n);
         },
         ""},
        {"a dangling link at the temporary name",
         [](Sweep& t) {
             fs::create_symlink(t.path("nowhere"), t.path("DUKE3D/vexm-" + std::to_string(getpid()) + ".tmp"));
         },
         ""},
        {"a backup folder that links outside",
         [](Sweep& t) {
             fs::create_directory(t.path("outside"));
             t.write("outside/DEFS.CON", "someone else's");
             fs::create_directory_symlink(t.path("outside"), t.path("DUKE3D/vexm_bu"));
         },
         "\nDUKE3D/vexm_bu is a symbolic link, not a folder: nothing was changed\n" + in_the_way},
        {"a backup folder that links to the game folder",
         [](Sweep& t) { fs::create_directory_symlink(".", t.path("DUKE3D/vexm_bu")); },
         "\nDUKE3D/vexm_bu is a symbolic link, not a folder: nothing was changed\n" + in_the_way},
        {"a file where the backup folder goes", [](Sweep& t) { t.write("DUKE3D/VEXM_BU", "notes"); },
         "\nDUKE3D/vexm_bu is not a folder: nothing was changed\n" + in_the_way},
        {"a folder where an episode file goes",
         [](Sweep& t) { fs::create_directory(t.path("DUKE3D/E1L4.MAP")); },
         "\ne1l4.map in the Duke directory is not a file: nothing was changed\n" + in_the_way},
        {"a folder where the music goes", [](Sweep& t) { fs::create_directory(t.path("DUKE3D/vexm3.mid")); },
         "\nvexm3.mid in the Duke directory is not a file: nothing was changed\n" + in_the_way},
        {"the game program in the group file", foreign("DUKE3D.EXE"),
         "\nGroup file vexm.kgf: entry 9 is named \"DUKE3D.EXE\", which is not a file of the episode's file list\n"},
        {"a user map in the group file", foreign("CAIRN.MAP"),
         "\nGroup file vexm.kgf: entry 9 is named \"CAIRN.MAP\", which is not a file of the episode's file list\n"},
        {"a read-me in the group file", foreign("README.TXT"),
         "\nGroup file vexm.kgf: entry 9 is named \"README.TXT\", which is not a file of the episode's file list\n"},
    };
    for (const shape& sh : shapes) {
        SCOPED_TRACE(sh.what);
#ifdef _WIN32
        // Windows forbids names differing only in case; links need privileges.
        if (std::string(sh.what).find("case") != std::string::npos ||
            std::string(sh.what).find("link") != std::string::npos)
            continue;
#endif
        fs::remove_all(path("DUKE3D"));
        fs::remove_all(path("outside"));
        write_game();
        write("vexm.kgf", grp::episode_file());
        sh.arrange(*this);
        pristine = game();
        auto outside = snapshot(path("outside"));
        if (!sh.refusal.empty()) {
            set_flag(0);
            auto o = run([] { install(0); });
            EXPECT_EQ(o.end.code, 1);
            EXPECT_EQ(o.out, host_text(sh.refusal));
            EXPECT_EQ(flag_on_disk(), 0);
            check(sh.what);
            EXPECT_EQ(snapshot(path("outside")), outside);
            continue;
        }
        copy_folder("DUKE3D", "start");
        sweep(0, [] { install(0); }, sh.what);
        if (HasFailure()) return;
    }
}

// An uninstall stopped once the game's files were back but before their
// copies went: a file the player changes in between is what the uninstall,
// run again, leaves.
TEST_F(Sweep, FilesChangedAfterAStoppedUninstallStay) {
    install(0);
    copy_folder("DUKE3D", "installed");
    bool found = false;
    for (long n = 1; n < 1000 && !found; ++n) {
        copy_folder("installed", "DUKE3D");
        set_flag(1);
        fault_at(n, FAULT_STOP);
        run([] { uninstall(); });
        found = flag_on_disk() == 1 && !exists("DUKE3D/vexm_bu/vexm.lst") && exists("DUKE3D/vexm_bu/USER.CON") &&
                read("DUKE3D/USER.CON") == pristine["USER.CON"];
    }
    ASSERT_TRUE(found);
    write("DUKE3D/USER.CON", "the player's own settings");
    auto edited = game();
    for (auto it = edited.begin(); it != edited.end();)
        it = it->first.rfind("vexm_bu", 0) == 0 ? edited.erase(it) : ++it;
    inst_stat = 1;
    uninstall();
    EXPECT_EQ(game(), edited);
    EXPECT_EQ(flag_on_disk(), 0);
}

// Two copies of the program started on one game folder: while one installs,
// the other is refused before it touches anything. (fork: POSIX only; the
// Windows build checks its lock in windows_files_test.cpp.)
#ifndef _WIN32
TEST_F(Sweep, SecondCopyIsRefused) {
    const auto before = game();
    const std::string waiting = path("first-is-waiting");
    pid_t first = fork();
    if (first == 0) {
        // The first copy reaches its closing key wait, still holding the
        // game folder, and stays there a while.
        headless_on_idle([waiting] {
            static bool once = false;
            if (!once) {
                std::ofstream(waiting) << "x";
                usleep(1500000);
                once = true;
            }
            headless_key(' ');
        });
        auto o = run([] { install(0); });
        _exit(o.ended() ? 10 + o.end.code : 0);
    }
    ASSERT_GT(first, 0);
    for (int k = 0; k < 400 && !fs::exists(waiting); ++k) usleep(10000);
    ASSERT_TRUE(fs::exists(waiting));
    auto copy = game();
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    pid_t second = fork();
    if (second == 0) {
        dup2(pipefd[1], 1);
        inst_stat = 0;
        try {
            install(1);
        } catch (const program_end& e) {
            std::fflush(stdout);
            _exit(10 + e.code);
        }
        _exit(0);
    }
    close(pipefd[1]);
    std::string out;
    char buf[256];
    for (ssize_t n; (n = ::read(pipefd[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    close(pipefd[0]);
    int st2 = 0, st1 = 0;
    waitpid(second, &st2, 0);
    waitpid(first, &st1, 0);
    EXPECT_EQ(WEXITSTATUS(st2), 11);
    EXPECT_EQ(out, "\nAnother copy of vexm is installing or uninstalling in DUKE3D\nPlease let it finish, then try again\n");
    EXPECT_EQ(WEXITSTATUS(st1), 0);
    EXPECT_EQ(flag_on_disk(), 1);
    inst_stat = 1;
    uninstall();
    EXPECT_EQ(game(), before);
}
#endif

TEST_F(Sweep, UninstallStoppedAnywhere) {
    install(0);
    copy_folder("DUKE3D", "start");
    set_flag(1);
    sweep(1, [] { uninstall(); }, "uninstall");
}

}  // namespace
