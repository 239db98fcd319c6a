// What the program draws straight onto the screen while it works on files
// reaches the window between waits: the install's running percentage.
#include "install_fixture.h"

using namespace install_test;

namespace {

class WorkingFrames : public Installer {};

TEST_F(WorkingFrames, ExtractionShowsEveryPercentageWhileItWorks) {
    write("vexm.kgf", grp::file(grp::episode()));
    const int want[] = {4, 8, 13, 17, 21, 26, 30, 34, 39, 43, 47, 52, 56, 60, 65, 69, 73, 78, 82, 86, 91, 95, 100};
    std::vector<int> seen;
    static uint8_t expect[64000];
    headless_on_working_frame([&](const uint8_t* screen) {
        for (int p : want) {
            std::memset(expect, 0, sizeof expect);
            ctypetext(160, 60, (std::to_string(p) + "%").c_str(), 2, expect);
            if (std::memcmp(screen, expect, sizeof expect) == 0) seen.push_back(p);
        }
    });
    vga_setmode(VGA_13H);
    std::memset(virmem, 0, 64000);
    extract(23, "", "DUKE3D");
    // Each figure is shown as the next entry's work begins (the last one as
    // the group file is closed), once: no frame is shown unless the screen
    // changed.
    EXPECT_EQ(seen, std::vector<int>(std::begin(want), std::end(want)));
    EXPECT_EQ(headless_working_frames(), 23);
}

}  // namespace
