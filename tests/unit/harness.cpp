/*
 * Gives each headless test a fresh temporary folder and a made-up home, and puts the working
 * folder and environment back afterwards. Tests also get helpers to write, read and check files,
 * to start the program's main with arguments, and to compare drawn text with the screen pixel by
 * pixel. SetUp records the old working folder and the HOME and XDG variables before changing them,
 * and TearDown puts each back before deleting the temporary folder.
 */
#include "harness.h"

#include "shell/shell.h"
#include "state/state.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

void Headless::SetUp() {
    headless_reset();
    char buf[PATH_MAX];
    // The old folder is kept so TearDown can leave the temporary folder before removing it.
    ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
    old_cwd = buf;
    // In memory where there is such a place: the copies flush every file to
    // the disk, which a real disk makes slow and a memory one makes free.
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    base = fs::absolute(base).make_preferred();  // on Windows with its drive letter
    std::string tmpl = (base / "vexm-test-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable copy that ends in a zero byte.
    std::vector<char> t(tmpl.begin(), tmpl.end());
    t.push_back(0);
    ASSERT_NE(mkdtemp(t.data()), nullptr);
    dir = t.data();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    // A made-up home in the folder, so that no test finds the game a player
    // of this machine has: detection looks in the home folder's places.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        const char* v = std::getenv(name);
        // Whether each variable was set is stored apart from its value, so TearDown can unset the
        // ones that were unset.
        saved_env.push_back({name, v != nullptr, v ? v : ""});
    }
    setenv("HOME", path("home").c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    // These are two 320×200 byte screens, 64000 bytes each, cleared for every test.
    static uint8_t vir[64000], spr[64000];
    std::memset(vir, 0, sizeof vir);
    std::memset(spr, 0, sizeof spr);
    vexmoor::vars_reset();
    virmem = vir;
    sprites = spr;
}

void Headless::TearDown() {
    headless_reset();
    for (const env& e : saved_env) {
        if (e.had) setenv(e.name, e.value.c_str(), 1);
        else unsetenv(e.name);
    }
    saved_env.clear();
    if (chdir(old_cwd.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_cwd;
    std::error_code ec;
    // Owner permissions are added first, so a test that left a folder unreadable or unwritable
    // cannot stop its removal. Errors go into ec and are not reported.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
}

void vexm_start(const std::vector<std::string>& args) {
    std::vector<std::string> words = {"vexm"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into words, which lives until vexm_main returns, and the list ends with a null
    // pointer as main's argv does.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    vexm_main(int(words.size()), argv.data());
}

void Headless::write(const std::string& name, const std::string& bytes) const {
    // Parent folders are created first, so names such as "GAME/DUKE3D.EXE" can be written
    // directly.
    fs::create_directories(fs::path(path(name)).parent_path());
    std::ofstream f(path(name), std::ios::binary | std::ios::trunc);
    f << bytes;
    ASSERT_TRUE(f.good()) << name;
}

std::string Headless::read(const std::string& name) const {
    std::ifstream f(path(name), std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool Headless::exists(const std::string& name) const {
    fs::path p = path(name);
    // symlink_status counts a dangling link as present.
    if (!fs::exists(fs::symlink_status(p))) return false;
    // Exactly this name, also where names are looked up ignoring case.
    fs::path last = p.filename();
    // An empty last part, "." or ".." cannot be matched in a folder listing, so it is accepted as
    // it is.
    if (last.empty() || last == "." || last == "..") return true;
    // Where lookups ignore case, fs::exists would also accept "F" for "f", so the listing checks
    // the exact spelling.
    for (const auto& e : fs::directory_iterator(p.parent_path()))
        if (e.path().filename() == last) return true;
    return false;
}

std::string host_text(std::string text) {
    auto swap = [&](const std::string& from, const std::string& to) {
        // The search resumes after the inserted text, so a replacement that contains `from` is not
        // replaced again.
        for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
    };
    char shown[64];
    // Each path is replaced by the form prog_showpath gives it on this host, and "vexm" by
    // prog_name().
    for (const char* p : {"DUKE3D/vexm_bu/vexm.lst", "DUKE3D/vexm_bu "}) swap(p, prog_showpath(p, shown, sizeof shown));
    swap("run vexm again", std::string("run ") + prog_name() + " again");
    return text;
}

std::string host_program() {
#ifdef _WIN32
    std::string h(64, '\0');
    h[0] = 'M';
    h[1] = 'Z';
    // The DOS header's e_lfanew, at offset 60, is 64, which points just past the 64-byte header to
    // the "PE\0\0" that makes this a host program.
    h[60] = 64;  // the "PE" header follows the DOS header
    return h + std::string("PE\0\0", 4);
#else
    return "#!/bin/sh\n";
#endif
}

void Headless::write_art() const {
    write("loader.kaf", art_file({art_record(320, 200, 10, 0), art_record(320, 200, 11, 1), art_record(300, 200, 12, 2)}));
}

testing::AssertionResult drawn(const uint8_t* buf, int x, int y, const std::string& text, int col, align how,
                               int ground) {
    // Centred text starts 2 pixels per character left of x, half of a 4-pixel cell. For example,
    // "abc" centred on 100 starts at 94.
    int left = how == align::centred ? x - 2 * int(text.size()) : x;
    static uint8_t ink[64000];
    std::memset(ink, 0, sizeof ink);
    // The text is drawn again in colour 1 onto a blank buffer, so every nonzero pixel there marks
    // ink.
    typetext(left, y, text.c_str(), 1, ink);
    // A character's cell is 4 pixels wide; its glyph takes rows y - 1 to y + 3.
    for (int py = y - 1; py <= y + 3; ++py)
        for (int px = left - 4; px < left + 4 * (int(text.size()) + 1); ++px) {
            if (px < 0 || px >= 320 || py < 0 || py >= 200) continue;
            int at = py * 320 + px, got = buf[at];
            bool inked = ink[at] != 0;
            // An inked pixel must be col. Any other pixel must equal ground when ground is 0 or
            // more, and otherwise must be anything but col.
            if (inked ? got == col : ground >= 0 ? got == ground : got != col) continue;
            return testing::AssertionFailure()
                   << "\"" << text << "\" at " << x << "," << y << ": pixel " << px << "," << py << " is " << got
                   << (inked ? ", not the text's colour " + std::to_string(col)
                             : ground >= 0 ? ", not the ground " + std::to_string(ground) : ", the text's colour");
        }
    return testing::AssertionSuccess();
}
