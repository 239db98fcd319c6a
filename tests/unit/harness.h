// Shared test fixture: a fresh headless platform, the program's buffers, and
// a temporary folder of its own as the current directory. With it, what
// every test uses: running the program until it stops (support/run.h), group
// and art files (support/groupfile.h, support/artfile.h), and the check that
// a text is drawn at a place on a screen.
#pragma once

#include "platform/testing.h"
#include "support/artfile.h"
#include "support/groupfile.h"
#include "support/run.h"
#include "video/video.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Cases that need what Windows forbids (names with "*?<>|: or control
// characters, two names differing only in case, symbolic links, "\" inside a
// name) run on POSIX hosts only; on Windows they are skipped with the reason.
#ifdef _WIN32
#define POSIX_ONLY(why) GTEST_SKIP() << why
#else
#define POSIX_ONLY(why) static_cast<void>(0)
#endif

class Headless : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The temporary folder (absolute, no trailing slash) and files in it.
    std::string dir;
    std::string path(const std::string& name) const {
        std::string p = dir + "/" + name;
#ifdef _WIN32
        for (char& c : p)
            if (c == '/') c = '\\';  // as the host spells its paths
#endif
        return p;
    }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;   // an entry spelt exactly so

    // Writes loader.kaf with three recognisable pictures: picture n is filled
    // with colour 10 + n and its palette entry i is (i % 64, n, 63 - i % 64).
    void write_art() const;

    uint8_t pix(int x, int y) const { return vidmem[y * 320 + x]; }
    uint8_t vpix(int x, int y) const { return virmem[y * 320 + x]; }

private:
    std::string old_cwd;
    struct env {
        const char* name;
        bool had;
        std::string value;
    };
    std::vector<env> saved_env;
};

// The bytes of a file the host starts as a program (with the executable bit
// on POSIX): a script, or on Windows the headers of a Windows program.
std::string host_program();

// A message as this host's program words it: the backup folder and list
// written as the host writes paths, and the program by its name on the host
// ("run vexm again" is "run vexm.exe again" on Windows).
std::string host_text(std::string text);

// Why the host cannot run a file that is no program of its own: a file
// without the executable bit on POSIX, a file that is no Windows program.
#ifdef _WIN32
inline constexpr char cannot_run[] = "Exec format error";
#else
inline constexpr char cannot_run[] = "Permission denied";
#endif

// The whole program (vexm_main) with these command-line arguments. The
// fixture has pointed HOME into its folder (HOME/home, not made) and unset
// the XDG folders, so that detection sees a made-up home.
void vexm_start(const std::vector<std::string>& args = {});

// How a text is placed: from x on, as typetext draws it, or centred on x, as
// ctypetext does.
enum class align { left, centred };

// Whether `text` is drawn at (x, y) in colour `col` in the 320 x 200 buffer
// `buf`: every pixel its glyphs ink has that colour, and no other pixel of
// its cells, nor of the cells just before and after it, has it (so neither
// more text nor a longer one is there). With a `ground` colour, those other
// pixels all hold that colour: nothing else at all is drawn there.
testing::AssertionResult drawn(const uint8_t* buf, int x, int y, const std::string& text, int col,
                               align how = align::left, int ground = -1);
