// Stopping an install or an uninstall at any file operation, by a failure or
// by the process ending there, never costs a game file: running the
// installer again as the flag then says, and then uninstalling, brings back
// every original byte for byte under its own name.
#include "install_fixture.h"

#include <set>

using namespace install_test;

namespace {

class Sweep : public Installer {
protected:
    void SetUp() override {
        Installer::SetUp();
        write_game();
        write("vexm.kgf", group(episode()));
        pristine = game();
        for (const char* n : episodefiles) episode_names.insert(n);
    }

    std::map<std::string, std::string> pristine;
    std::set<std::string> episode_names;

    void copy_folder(const std::string& from, const std::string& to) {
        fs::remove_all(path(to));
        fs::copy(path(from), path(to), fs::copy_options::recursive);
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
            done = !o.ended;
            if (o.ended) ADD_FAILURE() << where << ": a run without faults ended: " << o.out;
        }
        if (flag_on_disk() != 0) {
            inst_stat = 1;
            auto o = run([] { uninstall(); });
            EXPECT_FALSE(o.ended) << where << ": " << o.out;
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

TEST_F(Sweep, UninstallStoppedAnywhere) {
    install(0);
    copy_folder("DUKE3D", "start");
    set_flag(1);
    sweep(1, [] { uninstall(); }, "uninstall");
}

}  // namespace
