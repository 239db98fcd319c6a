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
    ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
    old_cwd = buf;
    // In memory where there is such a place: the copies flush every file to
    // the disk, which a real disk makes slow and a memory one makes free.
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string tmpl = (base / "vexm-test-XXXXXX").string();
    std::vector<char> t(tmpl.begin(), tmpl.end());
    t.push_back(0);
    ASSERT_NE(mkdtemp(t.data()), nullptr);
    dir = t.data();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    static uint8_t vir[64000], spr[64000];
    std::memset(vir, 0, sizeof vir);
    std::memset(spr, 0, sizeof spr);
    vexmoor::vars_reset();
    virmem = vir;
    sprites = spr;
}

void Headless::TearDown() {
    headless_reset();
    if (chdir(old_cwd.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_cwd;
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
}

void Headless::write(const std::string& name, const std::string& bytes) const {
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

bool Headless::exists(const std::string& name) const { return fs::exists(fs::symlink_status(path(name))); }

std::string art_record(int width, int height, uint8_t fill, uint8_t tag) {
    std::string r(768, '\0');
    for (int i = 0; i < 256; ++i) {
        r[size_t(i * 3)] = char(i % 64);
        r[size_t(i * 3 + 1)] = char(tag);
        r[size_t(i * 3 + 2)] = char(63 - i % 64);
    }
    r += char(width & 0xFF);
    r += char((width >> 8) & 0xFF);
    r += char(height & 0xFF);
    r += char((height >> 8) & 0xFF);
    if (width > 0 && height > 0) r += std::string(size_t(width) * size_t(height), char(fill));
    return r;
}

void Headless::write_art() const {
    std::string a = art_record(320, 200, 10, 0) + art_record(320, 200, 11, 1) + art_record(300, 200, 12, 2);
    write("loader.kaf", a);
}

program_end Headless::run_to_end(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const program_end& e) {
        return e;
    } catch (const keys_exhausted&) {
        ADD_FAILURE() << "the program waited for a key that never came";
        return program_end{-1, false, false};
    }
    ADD_FAILURE() << "the program did not end";
    return program_end{-1, false, false};
}

bool Headless::run_until_key_wait(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const keys_exhausted&) {
        return true;
    }
    return false;
}
