// Primitives, text, art loading and fades on the headless backend.
#include "harness.h"

#include <algorithm>
#include <cstring>

namespace {

// Video tests run on the headless backend through the Headless fixture.
class Video : public Headless {};

// Pixels of the off-screen buffer with colour `col`.
std::vector<std::pair<int, int>> inked(int col) {
    // Scans row by row, so the result is ordered by y and then x; the expected list of the text
    // test is sorted the same way.
    std::vector<std::pair<int, int>> v;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (virmem[y * 320 + x] == col) v.push_back({x, y});
    return v;
}

// Each case clears the buffer, draws in colour 5 and checks all 64000 pixels. linex(30, 22, 260)
// fills x 30..289, boxf(3, 4, 2, 3) fills x 3..4 and y 4..6, box takes inclusive corners, liney(7,
// 8, 3) fills y 8..10, and a zero length draws nothing.
TEST_F(Video, PrimitivesCoverExactlyTheirPixels) {
    struct one {
        const char* what;
        std::function<void()> draw;
        std::function<bool(int, int)> covers;
    };
    const one cases[] = {
        {"linex width 0", [] { linex(10, 10, 0, 5, virmem); }, [](int, int) { return false; }},
        {"boxf height 0", [] { boxf(10, 10, 5, 0, 5, virmem); }, [](int, int) { return false; }},
        {"boxf width 0", [] { boxf(10, 10, 0, 5, 5, virmem); }, [](int, int) { return false; }},
        {"linex rule", [] { linex(30, 22, 260, 5, virmem); },
         [](int x, int y) { return y == 22 && x >= 30 && x <= 289; }},
        {"box one pixel", [] { box(10, 10, 10, 10, 5); }, [](int x, int y) { return x == 10 && y == 10; }},
        {"box outline", [] { box(10, 10, 20, 15, 5); },
         [](int x, int y) {
             return ((y == 10 || y == 15) && x >= 10 && x <= 20) || ((x == 10 || x == 20) && y >= 10 && y <= 15);
         }},
        {"boxf", [] { boxf(3, 4, 2, 3, 5, virmem); },
         [](int x, int y) { return x >= 3 && x <= 4 && y >= 4 && y <= 6; }},
        {"liney", [] { liney(7, 8, 3, 5); }, [](int x, int y) { return x == 7 && y >= 8 && y <= 10; }},
    };
    for (const one& c : cases) {
        std::memset(virmem, 0, 64000);
        c.draw();
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                ASSERT_EQ(vpix(x, y) == 5, c.covers(x, y)) << c.what << " at " << x << "," << y;
    }
}

// window(100, 44, 120, 56) draws an outer outline in colour 3 from (100, 44) to (220, 100), that
// is x + 120 and y + 56, and an inner one in colour 1 two pixels in, leaving the inside at 0; it
// draws only to the off-screen buffer.
TEST_F(Video, WindowHasTwoOutlinesAndNothingInside) {
    window(100, 44, 120, 56);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            bool outer = ((y == 44 || y == 100) && x >= 100 && x <= 220) || ((x == 100 || x == 220) && y >= 44 && y <= 100);
            bool inner = ((y == 46 || y == 98) && x >= 102 && x <= 218) || ((x == 102 || x == 218) && y >= 46 && y <= 98);
            ASSERT_EQ(vpix(x, y), outer ? 3 : inner ? 1 : 0) << x << "," << y;
        }
    for (int i = 0; i < 64000; ++i) ASSERT_EQ(vidmem[i], 0);  // the screen is untouched
}

TEST_F(Video, TextCellsAndGlyphs) {
    typetext(0, 10, "I", 7, virmem);
    auto px = inked(7);
    std::vector<std::pair<int, int>> want = {{1, 9}, {2, 9}, {3, 9}, {2, 10}, {2, 11}, {2, 12}, {1, 13}, {2, 13}, {3, 13}};
    std::sort(want.begin(), want.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
    EXPECT_EQ(px, want);

    std::memset(virmem, 0, 64000);
    // Cells are 4 pixels wide, as the side-by-side check below shows, so ten letters take 40
    // columns; centred on 160 they start at 140, and since each cell's first column stays blank
    // the ink spans 141..179.
    ctypetext(160, 15, "MMMMMMMMMM", 7, virmem);
    for (auto [x, y] : inked(7)) {
        EXPECT_GE(x, 141);
        EXPECT_LE(x, 179);
    }

    // Lower case draws as upper case; codes without a glyph draw nothing.
    std::memset(virmem, 0, 64000);
    typetext(20, 20, "abc", 7, virmem);
    auto lower = inked(7);
    std::memset(virmem, 0, 64000);
    typetext(20, 20, "ABC", 7, virmem);
    EXPECT_EQ(lower, inked(7));
    std::memset(virmem, 0, 64000);
    // Control codes, 127 and up, and the characters ` { | } ~ have no glyph.
    typetext(20, 20, "\x01\x7f\x80\xff`{|}~", 7, virmem);
    EXPECT_TRUE(inked(7).empty());

    // Two strings side by side read as one.
    std::memset(virmem, 0, 64000);
    typetext(40, 40, "AB", 7, virmem);
    // AB takes two 4-pixel cells, so CD starts at 40 + 8 = 48.
    typetext(48, 40, "CD", 7, virmem);
    auto joined = inked(7);
    std::memset(virmem, 0, 64000);
    typetext(40, 40, "ABCD", 7, virmem);
    EXPECT_EQ(joined, inked(7));
}

// deltypetext shows the text one character at a time with one present each, the space included, so
// AB C makes 4; keys typed before it are dropped, and the final screen equals typetext of the same
// string. An empty string presents nothing more but still drops the pending key.
TEST_F(Video, TypedTextPresentsEachCharacterAndDropsKeys) {
    headless_type("xyz");
    deltypetext(55, 70, "AB C", 2, 1);
    EXPECT_EQ(headless_presents(), 4);
    EXPECT_EQ(kb_waiting(), 0);
    std::vector<uint8_t> typed(vidmem, vidmem + 64000);
    std::memset(virmem, 0, 64000);
    typetext(55, 70, "AB C", 2, virmem);
    EXPECT_EQ(0, std::memcmp(typed.data(), virmem, 64000));

    headless_type("q");
    deltypetext(0, 10, "", 2, 0);
    EXPECT_EQ(headless_presents(), 4);
    EXPECT_EQ(kb_waiting(), 0);
}

// Wait_Sec counts 50 retraces a second: 3 seconds give 150, 0 waits for none and leaves the
// pending key, and a negative count adds none.
TEST_F(Video, WaitSecCountsRetracesAndDropsKeys) {
    headless_type("a");
    Wait_Sec(0);
    EXPECT_EQ(headless_retraces(), 0);
    EXPECT_EQ(kb_waiting(), 1);
    Wait_Sec(3);
    EXPECT_EQ(headless_retraces(), 150);
    EXPECT_EQ(kb_waiting(), 0);
    Wait_Sec(-2);
    EXPECT_EQ(headless_retraces(), 150);
}

// What the screen shows after each switch: mode 13h starts black, whatever
// was on the screen; values other than 0 and 1 leave the mode and the
// picture alone; text mode and back starts black again. The colours stay.
TEST_F(Video, ModeSwitch) {
    auto black = [] { return std::count(vidmem, vidmem + 64000, 0) == 64000; };
    auto showing = [](uint8_t col) { return std::count(vidmem, vidmem + 64000, col) == 64000; };
    // Distinct palette values set before the switches let the end of the test show that no switch
    // changed the DAC.
    for (int i = 0; i < 256; ++i) setpal(i, i % 64, 1, 2);
    const std::vector<uint8_t> colours(headless_dac(), headless_dac() + 768);

    std::memset(vidmem, 7, 64000);
    mode13h(1);
    EXPECT_EQ(headless_mode(), VGA_13H);
    EXPECT_TRUE(black());

    std::memset(virmem, 9, 64000);
    present();
    // These values, 0x13 included, leave both the mode and the picture as they were.
    for (int v : {2, 3, 0x13, -1}) {
        mode13h(v);
        EXPECT_EQ(headless_mode(), VGA_13H) << v;
        EXPECT_TRUE(showing(9)) << v;
    }
    mode13h(1);
    EXPECT_TRUE(black()) << "mode 13h again";

    present();
    // Once in text mode, a value of 5 stays there, and only 1 returns to mode 13h with a black
    // screen.
    mode13h(0);
    EXPECT_EQ(headless_mode(), VGA_TEXT);
    mode13h(5);
    EXPECT_EQ(headless_mode(), VGA_TEXT);
    mode13h(1);
    EXPECT_EQ(headless_mode(), VGA_13H);
    EXPECT_TRUE(black()) << "back from text mode";
    EXPECT_EQ(colours, std::vector<uint8_t>(headless_dac(), headless_dac() + 768));
}

TEST_F(Video, LoadartPicksRecordAndSetsOnlyDac6Up) {
    write_art();
    struct {
        int num, fill, tag, width;
    } cases[] = {{0, 10, 0, 320}, {3, 10, 0, 320}, {-1, 10, 0, 320}, {1, 11, 1, 320}, {2, 12, 2, 300}};
    for (auto c : cases) {
        // DAC entries 0..5 are set to 1, 2, 3 before each load, to show that loadart leaves them
        // there while Pal still gets the file's values.
        for (int i = 0; i < 6; ++i) setpal(i, 1, 2, 3);
        loadart(c.num);
        EXPECT_EQ(shape[0].width, c.width) << c.num;
        EXPECT_EQ(shape[0].height, 200);
        EXPECT_EQ(shape[0].offset, 0);
        EXPECT_EQ(sprites[0], c.fill) << c.num;
        EXPECT_EQ(Pal[1], c.tag);
        EXPECT_EQ(Pal[0], 0);  // entries 0..5 kept in Pal
        for (int i = 0; i < 256; ++i) {
            uint8_t rgb[3];
            vga_getdac(i, rgb);
            // Components 1, 2, 3 read as 123.
            if (i < 6) EXPECT_EQ(rgb[0] * 100 + rgb[1] * 10 + rgb[2], 123);
            else EXPECT_EQ(0, std::memcmp(rgb, Pal + i * 3, 3)) << i;
        }
    }
}

// blit(10, 0) puts the 300-column picture at x 10..309 and writes its 0 pixels over the background
// of 9; columns 0..9 and 310..319 keep 9. Every 37th row is sampled.
TEST_F(Video, BlitPlacesPictureWithoutTransparency) {
    write("loader.kaf", art_record(320, 200, 0, 0) + art_record(320, 200, 1, 0) + art_record(300, 200, 0, 0));
    std::memset(virmem, 9, 64000);
    loadart(2);
    blit(10, 0);
    for (int y = 0; y < 200; y += 37)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(vpix(x, y), (x < 10 || x >= 310) ? 9 : 0) << x;
}

// A record of height 0 still sets the palette, and blit then draws nothing.
TEST_F(Video, ZeroHeightRecordLoadsPaletteOnly) {
    write("loader.kaf", art_record(50, 0, 0, 7));
    std::memset(virmem, 9, 64000);
    loadart(0);
    blit(0, 0);
    EXPECT_EQ(Pal[1], 7);
    EXPECT_EQ(vpix(0, 0), 9);
}

// Each broken file ends the process with exit code 1 and the same message as a missing one; 320 x
// 201 = 64320 pixels exceeds 64000.
TEST_F(Video, BrokenArtEndsLikeAMissingFile) {
    struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"missing", ""},
        {"short palette", std::string(100, '\0')},
        {"short rows", art_record(320, 200, 1, 0).substr(0, 5000)},
        {"too wide", art_record(321, 10, 1, 0)},
        {"too many pixels", art_record(320, 201, 1, 0)},
        {"negative", art_record(-5, 10, 1, 0)},
    };
    for (auto& c : cases) {
        headless_reset();
        if (c.bytes.empty()) std::remove("loader.kaf");
        else write("loader.kaf", c.bytes);
        run_result r = run([] { loadart(0); });
        EXPECT_EQ(r.how, stop::ended) << c.what;
        EXPECT_EQ(r.out, "\nCannot open file\n") << c.what;
        EXPECT_EQ(r.end.code, 1) << c.what;
    }
    // Picture 2 is drawn at x 10: 311 columns do not fit.
    headless_reset();
    // Picture 2 at x 10 with 311 columns would reach column 320, one past the screen.
    write("loader.kaf", art_record(320, 200, 1, 0) + art_record(320, 200, 1, 0) + art_record(311, 20, 1, 0));
    run_result r = run([] { loadart(2); });
    EXPECT_EQ(r.how, stop::ended);
    EXPECT_EQ(r.end.code, 1);
    EXPECT_EQ(r.out, "\nCannot open file\n");
}

// Every entry gets red 63, green 1 and blue 0, except entry 7, whose blue is 40.
void fill_pal() {
    for (int i = 0; i < 256; ++i) {
        Pal[i * 3] = 63;
        Pal[i * 3 + 1] = 1;
        Pal[i * 3 + 2] = uint8_t(i == 7 ? 40 : 0);
    }
}

// fadeinblack takes 102 retraces and ends one step below the target in each non-zero component: 63
// becomes 62, 1 becomes 0 and 40 becomes 39, while entry 0 keeps its 9s.
TEST_F(Video, FadeInEndsOneBelowAndSkipsEntryZero) {
    fill_pal();
    setpal(0, 9, 9, 9);
    fadeinblack();
    EXPECT_EQ(headless_retraces(), 102);
    const uint8_t* d = headless_dac();
    EXPECT_EQ(d[0], 9);
    for (int i = 1; i < 256; ++i) {
        EXPECT_EQ(d[i * 3], 62);
        EXPECT_EQ(d[i * 3 + 1], 0);
    }
    EXPECT_EQ(d[7 * 3 + 2], 39);
}

TEST_F(Video, FadeToBlackReachesBlack) {
    fill_pal();
    fade2black();
    EXPECT_EQ(headless_retraces(), 102);
    for (int i = 0; i < 768; ++i) EXPECT_EQ(headless_dac()[i], 0);
}

// fade2dim takes 76 retraces and leaves entries 0..5 alone; entry 6's red goes from 63 to 16 and
// entry 7's blue from 40 to 10.
TEST_F(Video, DimKeepsInterfaceColours) {
    fill_pal();
    for (int i = 0; i < 6; ++i) setpal(i, 50, 50, 50);
    fade2dim();
    EXPECT_EQ(headless_retraces(), 76);
    const uint8_t* d = headless_dac();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(d[i * 3], 50);
    EXPECT_EQ(d[6 * 3], 16);
    EXPECT_EQ(d[7 * 3 + 2], 10);
}

// intro takes 505 retraces, ends with every DAC component, the screen and the off-screen buffer at
// 0, and drops the keys typed before it.
TEST_F(Video, IntroTakesItsRetracesAndEndsBlack) {
    write_art();
    std::memset(vidmem, 4, 64000);
    headless_type("abc");
    intro();
    EXPECT_EQ(headless_retraces(), 505);
    for (int i = 0; i < 768; ++i) ASSERT_EQ(headless_dac()[i], 0);
    for (int i = 0; i < 64000; ++i) ASSERT_EQ(vidmem[i] | virmem[i], 0);
    EXPECT_EQ(kb_waiting(), 0);
}

}  // namespace
