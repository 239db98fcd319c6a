// The per-user folder the desktop keeps state in: "vexmoor" in the host's
// data folder (XDG_DATA_HOME on POSIX, APPDATA on Windows), its missing
// levels made, ending in the host's separator; none when it cannot be made.
#include "harness.h"

#include "platform/backend.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
const char* const data_var = "APPDATA";
const char sep = '\\';
#else
const char* const data_var = "XDG_DATA_HOME";
const char sep = '/';
#endif

class UserFolder : public Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        const char* v = std::getenv(data_var);
        had = v != nullptr;
        old = v ? v : "";
    }
    void TearDown() override {
        if (had) setenv(data_var, old.c_str(), 1);
        else unsetenv(data_var);
        Headless::TearDown();
    }
    bool had = false;
    std::string old;
};

TEST_F(UserFolder, MadeInTheHostsDataFolderWithEveryMissingLevel) {
    for (const char* base : {"data/new/deeper", "data/new/deeper/", "data"}) {
        setenv(data_var, path(base).c_str(), 1);
        std::string want = path(base);
        if (want.back() != sep) want += sep;
        EXPECT_EQ(userfolder_make(), want + "vexmoor" + sep) << base;
        EXPECT_TRUE(fs::is_directory(want + "vexmoor")) << base;
    }
}

TEST_F(UserFolder, NoneWhereItCannotBeMade) {
    write("data", "a file in the way");
    setenv(data_var, path("data/below").c_str(), 1);
    EXPECT_EQ(userfolder_make(), "");
    write("here/vexmoor", "a file of that name");
    setenv(data_var, path("here").c_str(), 1);
    EXPECT_EQ(userfolder_make(), "");
    EXPECT_EQ(read("here/vexmoor"), "a file of that name");
}

// A data folder named relative to wherever the program happens to be does
// not count: POSIX then takes ~/.local/share, as the XDG rules say; Windows
// names no other.
TEST_F(UserFolder, ARelativeDataFolderDoesNotCount) {
    setenv(data_var, "data", 1);
#ifdef _WIN32
    EXPECT_EQ(userfolder_make(), "");
#else
    EXPECT_EQ(userfolder_make(), path("home/.local/share/vexmoor/"));
#endif
    EXPECT_FALSE(exists("data"));
}

}  // namespace
