// The installer screen: opening, options, refusals, confirmations, Escape.
#include "install_fixture.h"

#include <deque>

using namespace install_test;

namespace {

class Screen : public Installer {
protected:
    void SetUp() override {
        Installer::SetUp();
        write_art();
        write_game();
        write("vexm.kgf", grp::episode_file());
        headless_on_idle([this] { idle(); });
    }

    // Keys handed out one at a time, each when the program waits for a key;
    // a negative number is an extended key's scan code. What the screen
    // showed at each wait is kept.
    std::deque<int> keys;
    std::vector<std::vector<uint8_t>> shots;
    std::vector<long> presents, retraces;
    void idle() {
        shots.emplace_back(vidmem, vidmem + 64000);
        presents.push_back(headless_presents());
        retraces.push_back(headless_retraces());
        if (keys.empty()) return;
        int k = keys.front();
        keys.pop_front();
        if (k < 0) headless_ext(-k);
        else headless_key(k);
    }
    // Runs the screen with these keys; how it stopped (returned: back to
    // the menu).
    stop session(std::initializer_list<int> k) {
        keys = k;
        shots.clear();
        presents.clear();
        retraces.clear();
        return run(vexm).how;
    }

    static testing::AssertionResult option_screen(const std::vector<uint8_t>& s, const char* status) {
        const struct {
            int x, y;
            const char* text;
            int col;
            align how;
        } texts[] = {
            {160, 15, "^VEXMOOR BY GRAYFERN^", 2, align::centred},
            {160, 50, "^INSTALLATION OPTIONS^", 2, align::centred},
            {55, 70, "^PRESS 1 TO PLAY VEXMOOR", 2, align::left},
            {55, 80, "^PRESS 2 TO INSTALL VERSION FOR DUKE NUKEM V1.3D", 2, align::left},
            {55, 90, "^PRESS 3 TO INSTALL VERSION FOR DUKE NUKEM V1.4 OR GREATER", 2, align::left},
            {55, 100, "^PRESS 4 TO UNINSTALL PREVIOUSLY INSTALLED VERSION", 2, align::left},
            {160, 120, status, 2, align::centred},
            {160, 180, "[ESCAPE RETURNS TO MAIN MENU]", 1, align::centred},
        };
        for (const auto& t : texts)
            if (auto r = drawn(s.data(), t.x, t.y, t.text, t.col, t.how); !r) return r;
        return testing::AssertionSuccess();
    }
    // A sequence called straight, with a key for its closing wait.
    void direct(void (*fn)()) {
        keys = {' '};
        fn();
    }
    static constexpr const char* NOT_INSTALLED = "^VEXMOOR IS NOT CURRENTLY INSTALLED^";
    static constexpr const char* INSTALLED = "^VEXMOOR IS CURRENTLY INSTALLED^";
};

// Over the main menu, in its colours, without loading a picture; one key,
// and an extended key leaves its scan code for the next screen.
TEST_F(Screen, NoDirectoryNotice) {
    fs::remove(path("loader.kaf"));
    for (const char* unknown : {"NOT SPECIFIED", ""}) {
        std::strcpy(dukedir, unknown);
        std::memset(vidmem, 7, 64000);
        menupal();
        std::vector<uint8_t> dac(headless_dac(), headless_dac() + 768);
        keys = {-72};
        shots.clear();
        EXPECT_EQ(run(vexm).how, stop::returned) << dir;
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_TRUE(drawn(shots[0].data(), 160, 150, "PLEASE SELECT YOUR DUKE NUKEM DIRECTORY FIRST", 2, align::centred));
        EXPECT_TRUE(drawn(shots[0].data(), 160, 158, "(MENU OPTION 3)", 3, align::centred));
        // Nothing but the two texts changed.
        auto text = std::count_if(shots[0].begin(), shots[0].end(), [](uint8_t c) { return c == 2 || c == 3; });
        EXPECT_EQ(std::count(shots[0].begin(), shots[0].end(), 7), 64000 - text);
        EXPECT_EQ(dac, std::vector<uint8_t>(headless_dac(), headless_dac() + 768));
        EXPECT_EQ(con_getch(), 72);
        EXPECT_FALSE(exists("DUKE3D/vexm_bu"));
    }
}

TEST_F(Screen, OpeningAndOptionScreen) {
    const struct {
        int flag;
        const char* status;
    } cases[] = {{0, NOT_INSTALLED}, {1, INSTALLED}, {2, INSTALLED}};
    for (const auto& c : cases) {
        set_flag(c.flag);
        headless_reset();
        headless_on_idle([this] { idle(); });
        EXPECT_EQ(stop::returned, session({27})) << c.flag;
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_TRUE(option_screen(shots[0], c.status)) << c.flag;
        EXPECT_EQ(shots[0][5 * 320 + 5], 10);  // picture 0 behind
        // Three seconds of retraces, then the dimming.
        EXPECT_GT(retraces[0], 150 + 60);
        const uint8_t* dac = headless_dac();
        const uint8_t inst[5][3] = {{0, 0, 0}, {40, 40, 40}, {50, 50, 50}, {5, 5, 5}, {50, 50, 0}};
        for (int i = 0; i < 5; ++i)
            for (int k = 0; k < 3; ++k) EXPECT_EQ(dac[i * 3 + k], inst[i][k]);
        EXPECT_NEAR(dac[63 * 3], 63 / 4, 1);  // picture colours dimmed to about a quarter
    }
}

TEST_F(Screen, RefusalsUntilAKey) {
    const struct {
        int flag, key;
        const char* text;
    } cases[] = {
        {0, '1', "VEXMOOR MUST BE INSTALLED FIRST"},
        {1, '2', "VEXMOOR IS ALREADY INSTALLED"},
        {1, '3', "VEXMOOR IS ALREADY INSTALLED"},
        {0, '4', "VEXMOOR IS NOT INSTALLED"},
    };
    for (const auto& c : cases) {
        set_flag(c.flag);
        const auto before = game();
        EXPECT_EQ(stop::returned, session({c.key, -80, 27})) << c.text;
        // Option screen, refusal, option screen: the refusal reads one byte,
        // and the Down key's scan code is then read, and ignored, there.
        ASSERT_EQ(shots.size(), 3u);
        EXPECT_TRUE(drawn(shots[1].data(), 160, 150, c.text, 2, align::centred)) << c.text;
        EXPECT_TRUE(option_screen(shots[1], c.flag ? INSTALLED : NOT_INSTALLED));
        EXPECT_FALSE(drawn(shots[2].data(), 160, 150, c.text, 2, align::centred)) << c.text;
        EXPECT_TRUE(option_screen(shots[2], c.flag ? INSTALLED : NOT_INSTALLED));
        EXPECT_EQ(game(), before);
    }
}

TEST_F(Screen, OtherKeysChangeNothing) {
    EXPECT_EQ(stop::returned, session({'x', -72, '5', 13, 'Y', 27}));
    ASSERT_EQ(shots.size(), 6u);
    for (size_t k = 1; k < shots.size(); ++k) {
        EXPECT_EQ(shots[k], shots[0]);
        EXPECT_EQ(presents[k], presents[0]);
    }
}

TEST_F(Screen, PlayConfirmation) {
    set_flag(1);
    for (int key : {13, int('N'), int('n'), 27, -72}) {
        EXPECT_EQ(stop::returned, session({'1', key, 27})) << key;
        ASSERT_GE(shots.size(), 3u);
        const uint8_t* s = shots[1].data();
        EXPECT_TRUE(drawn(s, 160, 20, "^PLAY VEXMOOR^", 2, align::centred));
        EXPECT_TRUE(drawn(s, 160, 50, "WHEN GAME LOADS SELECT START NEW GAME", 2, align::centred));
        EXPECT_TRUE(drawn(s, 160, 60, "SELECT THE DIFFICULTY LEVEL AND CHOOSE EPISODE 1", 2, align::centred));
        EXPECT_TRUE(drawn(s, 160, 80, "PRESS Y TO PLAY, ALL OTHER KEYS RETURN", 2, align::centred));
        EXPECT_TRUE(option_screen(shots.back(), INSTALLED)) << key;
        EXPECT_EQ(launchmap[0], 0);
    }
    for (int key : {'Y', 'y'}) {
        keys = {'1', key};
        mode13h(1);
        run_result r = run(vexm);
        EXPECT_EQ(r.how, stop::ended);
        EXPECT_EQ(r.end.code, 0);
        EXPECT_STREQ(launchmap, "nomap###");
        EXPECT_EQ(headless_mode(), VGA_TEXT);
        launchmap[0] = 0;
    }
}

TEST_F(Screen, UninstallConfirmation) {
    set_flag(0);
    direct([] { install(0); });
    const auto installed = game();
    for (int key : {int('N'), 27, 13}) {
        EXPECT_EQ(stop::returned, session({'4', key, 27})) << key;
        EXPECT_TRUE(drawn(shots[1].data(), 160, 20, "^UNINSTALL VEXMOOR^", 2, align::centred));
        EXPECT_TRUE(drawn(shots[1].data(), 160, 50, "PRESS Y TO UNINSTALL, ALL OTHER KEYS RETURN", 2, align::centred));
        EXPECT_EQ(game(), installed);
        EXPECT_EQ(flag_on_disk(), 1);
    }
    for (int key : {'Y', 'y'}) {
        // Uninstall, its closing key, the option screen with the new status.
        EXPECT_EQ(stop::returned, session({'4', key, ' ', 27})) << key;
        EXPECT_EQ(flag_on_disk(), 0);
        EXPECT_TRUE(drawn(shots[2].data(), 160, 180, "^DONE^", 1, align::centred));
        EXPECT_TRUE(drawn(shots[2].data(), 160, 20, "^UNINSTALL VEXMOOR^", 2, align::centred));
        EXPECT_TRUE(option_screen(shots[3], NOT_INSTALLED));
        EXPECT_EQ(game().count("vexm_bu"), 0u);
        direct([] { install(0); });
    }
}

// An install from the screen, its closing key, the option screen again
// (the dimming is not repeated), refusals that follow the new flag.
TEST_F(Screen, InstallFromTheScreen) {
    const auto before = game();
    EXPECT_EQ(stop::returned, session({'3', ' ', '2', ' ', 27}));
    ASSERT_EQ(shots.size(), 5u);
    EXPECT_TRUE(drawn(shots[1].data(), 160, 180, "^DONE^", 1, align::centred));
    EXPECT_TRUE(option_screen(shots[2], INSTALLED));
    EXPECT_TRUE(drawn(shots[3].data(), 160, 150, "VEXMOOR IS ALREADY INSTALLED", 2, align::centred));
    EXPECT_EQ(retraces.back(), retraces.front());
    EXPECT_EQ(flag_on_disk(), 1);
    EXPECT_EQ(read("DUKE3D/defs.con"), grp::data_of("vexpdefs.con"));

    // A flag other than 0 and 1 does not block an install.
    direct(uninstall);
    EXPECT_EQ(game(), before);
    set_flag(7);
    EXPECT_EQ(stop::returned, session({'2', ' ', 27}));
    EXPECT_EQ(read("DUKE3D/defs.con"), grp::data_of("vexmdefs.con"));
    EXPECT_EQ(flag_on_disk(), 1);
}

}  // namespace
