// The path helpers the platform gives the core for host paths: the last
// part of a path, and whether a path stands on its own or is taken from the
// current directory. Each host has its own separators and roots.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct name_case {
    const char* path;
    const char* base;
    int absolute;
};

#ifdef _WIN32
const name_case cases[] = {
    {"C:\\GAMES\\DUKE3D", "DUKE3D", 1},
    {"C:/GAMES/eduke32.exe", "eduke32.exe", 1},
    {"D:\\", "", 1},
    {"\\\\server\\share\\port.exe", "port.exe", 1},
    {"\\GAMES\\port.exe", "port.exe", 1},      // the current drive's root: never joined to a folder
    {"D:port.exe", "port.exe", 1},             // drive-relative: its drive's own current folder
    {"..\\DUKE3D", "DUKE3D", 0},
    {"tools/port.exe", "port.exe", 0},
    {"eduke32", "eduke32", 0},
    {"", "", 0},
};
#else
const name_case cases[] = {
    {"/usr/games/eduke32", "eduke32", 1},
    {"/", "", 1},
    {"tools/port", "port", 0},
    {"../port", "port", 0},
    {"a\\b", "a\\b", 0},                        // "\" is a character of a POSIX name
    {"C:\\GAMES\\port", "C:\\GAMES\\port", 0},
    {"eduke32", "eduke32", 0},
    {"", "", 0},
};
#endif

}  // namespace

TEST(PathHelpers, BaseNameAndAbsoluteAsTheHostSpellsPaths) {
    for (const name_case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_STREQ(f_basename(c.path), c.base);
        EXPECT_EQ(f_isabsolute(c.path), c.absolute);
        // The base name is the path's own tail, so a caller can tell whether
        // a folder came with it by comparing pointers.
        const char* b = f_basename(c.path);
        EXPECT_TRUE(b >= c.path && b <= c.path + std::string(c.path).size());
    }
}
