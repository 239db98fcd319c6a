// The art file tool: pictures to loader.kaf and back, and its check.
#include "harness.h"
#include "tools_run.h"

#include "lib/kaf.h"
#include "platform/png/png.h"

#include <cstring>
#include <random>
#include <set>

namespace {

// Fixture for the art tool: kaf() puts "kaf" in front as argv[0] and runs kaf_main inside the test
// process through run_tool, which also fails the test if the tool leaves by any way other than
// returning from its main function.
class Kaf : public Headless {
protected:
    tool_result kaf(std::vector<std::string> args) {
        args.insert(args.begin(), "kaf");
        return run_tool(kaf_main, args);
    }
};

// A paletted picture as the program holds it: dac is 256 entries of three components, and pixels
// holds width * height palette indices, row by row.
struct indexed {
    int width, height;
    uint8_t dac[768];             // 6-bit values
    std::vector<uint8_t> pixels;
};

// The picture depends only on its seed and size, so two calls with the same arguments give equal
// pictures. Pixel indices fall in lowest..255: with the default 6, rng() % 250 gives 0..249 and so
// indices 6..255, which keeps clear of interface colours 0..5 and draws no warning.
indexed random_picture(int width, int height, unsigned seed, int lowest = 6) {
    std::mt19937 rng(seed);
    indexed p{width, height, {}, std::vector<uint8_t>(size_t(width * height))};
    // rng() % 64 keeps every palette component in the 6-bit range 0..63.
    for (uint8_t& v : p.dac) v = uint8_t(rng() % 64);
    for (uint8_t& c : p.pixels) c = uint8_t(lowest + rng() % unsigned(256 - lowest));
    return p;
}

// PNG palettes hold 8-bit components, so each 6-bit DAC value is widened with dac_to_8bit first.
// ASSERT_TRUE inside a void helper returns only from this helper, though the failure still counts
// for the calling test.
void write_png(const std::string& path, const indexed& p) {
    uint8_t pal[768];
    for (int i = 0; i < 768; ++i) pal[i] = dac_to_8bit(p.dac[i]);
    ASSERT_TRUE(png_write_indexed(path.c_str(), p.width, p.height, p.pixels.data(), pal));
}

// Packs three pictures, loads each back as the program does, extracts them to PNG and packs the
// extracted files again; the second pack must equal the first byte for byte.
TEST_F(Kaf, PicturesRoundTripThroughTheArtFile) {
    const indexed pics[3] = {random_picture(320, 200, 1), random_picture(320, 200, 2), random_picture(123, 45, 3)};
    const char* names[3] = {"inst.png", "menu.png", "intro.png"};
    for (int n = 0; n < 3; ++n) write_png(path(names[n]), pics[n]);

    tool_result r = kaf({"pack", "loader.kaf", "inst.png", "menu.png", "intro.png"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Records start with the 768-byte palette and their pixels start at byte 772, so the 123 x 45
    // intro takes 772 + 5535 = 6307 bytes after the two full-screen records of ART_RECORD bytes
    // each.
    EXPECT_EQ(read("loader.kaf").size(), size_t(2 * ART_RECORD + 772 + 123 * 45));

    // The program loads exactly what went in.
    for (int n = 0; n < 3; ++n) {
        loadart(n);
        // Pal holds the 6-bit values as stored, so it is compared with dac directly, with no
        // widening.
        EXPECT_EQ(std::memcmp(Pal, pics[n].dac, 768), 0) << n;
        EXPECT_EQ(shape[0].width, pics[n].width);
        EXPECT_EQ(shape[0].height, pics[n].height);
        EXPECT_EQ(std::memcmp(sprites, pics[n].pixels.data(), pics[n].pixels.size()), 0) << n;
    }

    r = kaf({"extract", "loader.kaf", "a.png", "b.png", "c.png"});
    ASSERT_EQ(r.code, 0) << r.err;
    const char* out[3] = {"a.png", "b.png", "c.png"};
    for (int n = 0; n < 3; ++n) {
        png_picture back;
        ASSERT_TRUE(png_read(path(out[n]).c_str(), &back));
        ASSERT_TRUE(back.indexed);
        EXPECT_EQ(back.width, pics[n].width);
        EXPECT_EQ(back.height, pics[n].height);
        EXPECT_EQ(back.pixels, pics[n].pixels) << n;
        // The extracted palette is the 8-bit form of the packed DAC, entry by entry, for all 256
        // colours.
        for (int i = 0; i < 768; ++i) ASSERT_EQ(back.palette[i], dac_to_8bit(pics[n].dac[i])) << n << " " << i;
    }
    // Packing the extracted files reproduces loader.kaf exactly, so narrowing the 8-bit palette
    // back on pack undoes dac_to_8bit for every 6-bit value.
    ASSERT_EQ(kaf({"pack", "again.kaf", "a.png", "b.png", "c.png"}).code, 0);
    EXPECT_EQ(read("again.kaf"), read("loader.kaf"));
}

// Indices 0..5 are counted per picture: two pixels set to 5 and 0 give the count 2 for low.png,
// while ok.png, drawn from 6..255, gets no line at all. The warning leaves the exit code at 0, and
// check reports the same count for the second picture by its place and role.
TEST_F(Kaf, InterfaceColourIndicesDrawAWarning) {
    indexed p = random_picture(320, 200, 4);
    write_png(path("ok.png"), p);
    p.pixels[1000] = 5;
    p.pixels[2000] = 0;
    write_png(path("low.png"), p);
    // 310 x 200 is the largest intro the pack accepts.
    write_png(path("intro.png"), random_picture(310, 200, 5));
    tool_result r = kaf({"pack", "loader.kaf", "ok.png", "low.png", "intro.png"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("low.png: 2 pixels use colour indices 0..5"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("ok.png"), std::string::npos) << r.err;
    r = kaf({"check", "loader.kaf"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.err.find("picture 1 (menu background): 2 pixels use colour indices 0..5"), std::string::npos);
}

TEST_F(Kaf, TruecolourPicturesAreReducedOntoTheUpperPalette) {
    // 200 colours, each exact in 6 bits: the reduction keeps them all.
    std::vector<uint8_t> rgba(320 * 200 * 4);
    std::vector<uint8_t> want(320 * 200 * 3);
    for (int i = 0; i < 320 * 200; ++i) {
        // Row y = i / 320 picks band y / 10 (0..19) and column x = i % 320 picks block x / 32
        // (0..9), so k runs 0..199; for example y 25, x 100 gives band 2, block 3, k 23 and the
        // colour {23, 33, 40}.
        int k = (i / 320 / 10) * 10 + (i % 320) / 32;  // 20 bands of 10 blocks
        uint8_t c[3] = {uint8_t(k % 64), uint8_t((k * 7) % 64), uint8_t(63 - k % 50)};
        for (int j = 0; j < 3; ++j) {
            rgba[size_t(i * 4 + j)] = dac_to_8bit(c[j]);
            want[size_t(i * 3 + j)] = c[j];
        }
        // Every pixel is opaque, so alpha plays no part in the reduction.
        rgba[size_t(i * 4 + 3)] = 255;
    }
    ASSERT_TRUE(png_write_rgba(path("true.png").c_str(), 320, 200, rgba.data()));
    write_png(path("intro.png"), random_picture(300, 200, 6));
    // The truecolour file fills both full-screen places; only picture 0 is inspected afterwards.
    tool_result r = kaf({"pack", "loader.kaf", "true.png", "true.png", "intro.png"});
    ASSERT_EQ(r.code, 0) << r.err;
    // A truecolour input draws a note on standard error but still packs with exit code 0.
    EXPECT_NE(r.err.find("truecolour"), std::string::npos);
    loadart(0);
    for (int i = 0; i < 320 * 200; ++i) {
        // The reduction uses only indices 6 and up, leaving 0..5 to the interface, and the entry
        // each pixel points at must hold exactly its original 6-bit colour.
        ASSERT_GE(sprites[i], 6) << i;
        for (int j = 0; j < 3; ++j) ASSERT_EQ(Pal[sprites[i] * 3 + j], want[size_t(i * 3 + j)]) << i;
    }
}

// Each refused pack exits 1, names the file and what is wrong, and leaves loader.kaf as it was:
// the installer and menu backgrounds must be exactly 320 x 200 and the intro at most 310 x 200.
TEST_F(Kaf, PackRefusesWrongPicturesAndKeepsTheOldFile) {
    write_png(path("bg.png"), random_picture(320, 200, 7));
    write_png(path("intro.png"), random_picture(310, 200, 8));
    write_png(path("narrow.png"), random_picture(319, 200, 9));
    write_png(path("wide.png"), random_picture(311, 10, 10));
    write_png(path("tall.png"), random_picture(10, 201, 11));
    write("text.png", "not a picture");
    struct one {
        std::vector<std::string> files;
        std::string message;
    };
    const one cases[] = {
        {{"narrow.png", "bg.png", "intro.png"}, "narrow.png is 319 x 200: the installer background must be 320 x 200"},
        {{"bg.png", "intro.png", "intro.png"}, "intro.png is 310 x 200: the menu background must be 320 x 200"},
        {{"bg.png", "bg.png", "wide.png"}, "wide.png is 311 x 10: the intro picture must be at most 310 x 200"},
        {{"bg.png", "bg.png", "tall.png"}, "tall.png is 10 x 201"},
        {{"bg.png", "bg.png", "text.png"}, "text.png"},
        {{"bg.png", "missing.png", "intro.png"}, "missing.png"},
    };
    // An extract output that names the art file is refused before any output is written, so a.png,
    // which comes earlier in the list, is never created.
    write_art();
    tool_result same = kaf({"extract", "loader.kaf", "a.png", "loader.kaf", "c.png"});
    EXPECT_EQ(same.code, 1);
    EXPECT_NE(same.err.find("loader.kaf is the art file itself"), std::string::npos) << same.err;
    EXPECT_FALSE(exists("a.png"));
    // Replacing loader.kaf with plain text makes any write by a refused pack show in the
    // comparison below.
    write("loader.kaf", "the old file");
    for (const one& c : cases) {
        tool_result r = kaf({"pack", "loader.kaf", c.files[0], c.files[1], c.files[2]});
        EXPECT_EQ(r.code, 1) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(read("loader.kaf"), "the old file");
    }
    // Two pictures where three are needed, and no arguments at all, both fail; --help exits 0 and
    // its text on standard output mentions the check command.
    EXPECT_NE(kaf({"pack", "loader.kaf", "bg.png"}).code, 0);
    EXPECT_NE(kaf({}).code, 0);
    tool_result help = kaf({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("kaf check"), std::string::npos);
}

// Each crafted file goes through check and then extract; expect_verdict wants the listed messages
// on standard error in the given order, and the cases with code 0 can still carry warnings.
TEST_F(Kaf, CheckFindsEachKindOfFault) {
    const std::string full = art_record(320, 200, 10, 0), intro = art_record(300, 200, 12, 2);
    const std::string good = full + full + intro;
    std::string hot_palette = good;
    // Byte ART_RECORD + 3 * 7 + 1 is the second component of palette entry 7 in picture 1; 64 is
    // one past the 6-bit range.
    hot_palette[ART_RECORD + 3 * 7 + 1] = char(64);
    std::string low_pixel = good;
    // Byte 772 + 5 is the sixth pixel of picture 0; index 3 is an interface colour, which is only
    // a warning.
    low_pixel[772 + 5] = char(3);
    // Worked limits: 300 x 214 = 64200 pixels exceeds 64000, 10 x 201 stays under it but has a row
    // past the screen, and 311 columns fail for the intro because it is drawn at x 10. A cut at
    // ART_RECORD + 900 lies past picture 1's first 772 bytes and so inside its rows, while 2 *
    // ART_RECORD + 100 lies inside picture 2's palette.
    const check_case cases[] = {
        {"good", good, 0, {}},
        {"empty", "", 1, {"picture 0 (installer background): the file ends before", "picture 1", "picture 2"}},
        {"cut in picture 1's rows", good.substr(0, ART_RECORD + 900), 1,
         {"picture 1 (menu background): the file ends inside the picture's rows", "picture 2"}},
        {"cut in picture 2's palette", good.substr(0, 2 * ART_RECORD + 100), 1, {"picture 2 (intro picture): the file ends before"}},
        {"cut in picture 2's rows", good.substr(0, good.size() - 1), 1, {"picture 2 (intro picture): the file ends inside"}},
        {"width 321", art_file({art_record(321, 10, 10, 0), full, intro}), 1, {"picture 0 (installer background): width above 320"}},
        {"negative height", art_file({full, art_record(10, -1, 10, 0), intro}), 1, {"picture 1 (menu background): negative width or height"}},
        {"too many pixels", full + full + art_record(300, 214, 12, 2), 1, {"picture 2 (intro picture): more than 64000 pixels"}},
        {"too many rows", full + full + art_record(10, 201, 12, 2), 1, {"picture 2 (intro picture): rows outside the screen"}},
        {"intro too wide", full + full + art_record(311, 10, 12, 2), 1, {"picture 2 (intro picture): picture 2 is drawn at x 10: width above 310"}},
        {"palette above 63", hot_palette, 1, {"picture 1 (menu background): palette entry 7 holds a value above 63"}},
        {"small background", art_file({art_record(100, 50, 10, 0), full, intro}), 0,
         {"warning: loader.kaf: picture 0 (installer background) does not cover the 320 x 200 screen"}},
        {"interface colour", low_pixel, 0, {"picture 0 (installer background): 1 pixel uses colour indices 0..5"}},
        {"bytes after the end", good + "xyz", 0, {"3 bytes after the intro picture are never read"}},
    };
    for (const check_case& c : cases) {
        write("loader.kaf", c.bytes);
        tool_result r = kaf({"check", "loader.kaf"});
        expect_verdict(r, c);
        EXPECT_NE(r.out.find(c.code == 0 ? "loader.kaf: no faults" : "faulty"), std::string::npos) << c.what;

        // What check refuses, extract refuses too, before writing anything.
        tool_result x = kaf({"extract", "loader.kaf", "a.png", "b.png", "c.png"});
        // Extract exits with the same code as check, and writes its first output only when the
        // file passed.
        EXPECT_EQ(x.code, c.code) << c.what;
        EXPECT_EQ(exists("a.png"), c.code == 0) << c.what;
        // a.png is removed so that the next case's existence check starts clean.
        std::remove(path("a.png").c_str());
    }
    tool_result r = kaf({"check", "missing.kaf"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("cannot open missing.kaf"), std::string::npos);
}

}  // namespace
