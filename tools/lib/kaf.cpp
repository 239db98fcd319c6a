/*
 * Packs three PNG pictures into an art file, writes them back out as PNGs, or checks an art file.
 * Each picture is one record: a palette of 6-bit display values, a little-endian 16-bit width and
 * height, then width × height colour indices. pack passes each PNG through from_png, which checks
 * the size and either takes over the palette or quantizes, then serializes the result with record.
 * extract and check read records through read_picture, which also rejects palette values above 63.
 * Pixels on indices 0..5 show interface colours and only draw warnings.
 */
#include "kaf.h"

#include "platform/png/png.h"
#include "toolkit.h"
#include "video/video.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <libimagequant.h>
#include <string>
#include <vector>

namespace {

const char* const usage_text =
    "usage: kaf pack LOADER.KAF INSTALLER.PNG MENU.PNG INTRO.PNG\n"
    "       kaf extract LOADER.KAF INSTALLER.PNG MENU.PNG INTRO.PNG\n"
    "       kaf check LOADER.KAF\n"
    "\n"
    "The art file holds three pictures: the installer background and the menu\n"
    "background, 320 x 200 each, and the intro picture, at most 310 x 200.\n"
    "\n"
    "pack     builds the art file from three PNG pictures. An indexed PNG is\n"
    "         taken with its palette (8-bit values become the display's 6-bit\n"
    "         ones); pixels of colour index 0..5 show the program's interface\n"
    "         colours instead of the picture's, and draw a warning. A truecolour\n"
    "         PNG is reduced to 250 colours on indices 6..255 (libimagequant).\n"
    "extract  writes the three pictures back out as indexed PNG files.\n"
    "check    tells what is wrong with an art file; exit code 1 if anything is.\n";

// Indexed by picture number; the order of pack's arguments, the records and picture_name all
// follow it.
const char* const roles[3] = {"installer background", "menu background", "intro picture"};

// pal holds 6-bit values; rows holds width × height indices in the order record writes them.
struct art_picture {
    int16_t width = 0, height = 0;
    uint8_t pal[ART_PALETTE] = {};
    std::vector<uint8_t> rows;
};

int complain(const std::string& what) {
    std::fprintf(stderr, "kaf: %s\n", what.c_str());
    return 1;
}

std::string picture_name(int num) { return "picture " + std::to_string(num) + " (" + roles[num] + ")"; }

long low_pixels(const std::vector<uint8_t>& rows) {
    long n = 0;
    for (uint8_t c : rows) n += c < 6;
    return n;
}

std::string low_warning(long n) {
    return std::to_string(n) + (n == 1 ? " pixel uses" : " pixels use") +
           " colour indices 0..5, which show the program's interface colours, not the picture's";
}

// A truecolour picture reduced to at most 250 colours, placed on the
// palette entries 6..255 so that no pixel shows an interface colour.
bool quantize(const png_picture& png, art_picture* out, std::string* error) {
    // The pixels are taken as RGBA, four bytes each, so every fourth byte from index 3 is alpha; a
    // copy is made so alpha can be forced to opaque.
    std::vector<uint8_t> rgba = png.pixels;
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the screen has no transparency
    liq_attr* attr = liq_attr_create();
    liq_image* image = attr ? liq_image_create_rgba(attr, rgba.data(), png.width, png.height, 0) : nullptr;
    liq_result* result = nullptr;
    // The chain stops at the first failure and leaves result null, and the clean-up below frees
    // only what was created.
    bool ok = image && liq_set_max_colors(attr, 250) == LIQ_OK &&
              liq_image_quantize(image, attr, &result) == LIQ_OK;
    std::vector<uint8_t> remapped(size_t(png.width) * size_t(png.height));
    // When ok is already false, && skips the remap, so it never runs with a null result.
    ok = ok && liq_write_remapped_image(result, image, remapped.data(), remapped.size()) == LIQ_OK;
    if (ok) {
        const liq_palette* lp = liq_get_palette(result);
        // Quantizer entry i goes to palette entry 6 + i (0 goes to 6, 249 to 255), and each pixel
        // index gets the same +6 below. Entries 0..5 keep their zero start values.
        for (unsigned i = 0; i < lp->count && i < 250; ++i) {
            uint8_t* e = out->pal + (6 + i) * 3;
            e[0] = dac_from_8bit(lp->entries[i].r);
            e[1] = dac_from_8bit(lp->entries[i].g);
            e[2] = dac_from_8bit(lp->entries[i].b);
        }
        out->rows.resize(remapped.size());
        for (size_t i = 0; i < remapped.size(); ++i) out->rows[i] = uint8_t(6 + remapped[i]);
    } else {
        *error = "the colours could not be reduced; convert the picture to an indexed PNG of at most "
                 "256 colours first (for example: convert IN.png -colors 250 PNG8:OUT.png)";
    }
    if (result) liq_result_destroy(result);
    if (image) liq_image_destroy(image);
    if (attr) liq_attr_destroy(attr);
    return ok;
}

// A PNG file as picture `num`: its size checked, its colours taken over.
bool from_png(const std::string& path, int num, art_picture* out, std::string* error) {
    png_picture png;
    std::string why;
    if (!png_read(path.c_str(), &png, &why)) {
        *error = why;
        return false;
    }
    std::string size = std::to_string(png.width) + " x " + std::to_string(png.height);
    // Pictures 0 and 1 must be exactly screen-sized. The intro's bounds are left to
    // art_size_fault, and zero sizes are rejected first.
    if (num < 2 && (png.width != 320 || png.height != 200)) {
        *error = path + " is " + size + ": the " + roles[num] + " must be 320 x 200";
        return false;
    }
    if (num == 2 && (png.width < 1 || png.height < 1 || art_size_fault(2, png.width, png.height))) {
        *error = path + " is " + size + ": the intro picture must be at most 310 x 200";
        return false;
    }
    out->width = int16_t(png.width);
    out->height = int16_t(png.height);
    if (!png.indexed) {
        std::fprintf(stderr, "kaf: %s is a truecolour picture: reducing it to 250 colours\n", path.c_str());
        if (quantize(png, out, &why)) return true;
        *error = path + ": " + why;
        return false;
    }
    // The indexed palette is converted from 8-bit to 6-bit values. The pixels are taken unchanged,
    // so indices 0..5 stay and are only warned about.
    for (int i = 0; i < ART_PALETTE; ++i) out->pal[i] = dac_from_8bit(png.palette[i]);
    out->rows = png.pixels;
    // complain's return value is dropped here: the warning does not stop packing.
    if (long n = low_pixels(out->rows)) complain("warning: " + path + ": " + low_warning(n));
    return true;
}

// Little-endian size bytes; for example, width 320 is written as 0x40, 0x01.
std::string record(const art_picture& p) {
    std::string r(reinterpret_cast<const char*>(p.pal), ART_PALETTE);
    const uint8_t size[4] = {uint8_t(p.width), uint8_t(p.width >> 8), uint8_t(p.height), uint8_t(p.height >> 8)};
    r.append(reinterpret_cast<const char*>(size), 4);
    r.append(reinterpret_cast<const char*>(p.rows.data()), p.rows.size());
    return r;
}

// All three paths are compared with the output before anything is read. The file is written only
// after all three pictures have converted.
int pack(const std::string& kaf, char** pngs) {
    std::string bytes, error;
    for (int n = 0; n < 3; ++n)
        if (same_file(kaf, pngs[n])) return complain(kaf + " is also a picture given: it would be replaced");
    for (int n = 0; n < 3; ++n) {
        art_picture p;
        if (!from_png(pngs[n], n, &p, &error)) return complain(error);
        bytes += record(p);
    }
    if (!write_bytes(kaf, bytes, &error)) return complain(error);
    return 0;
}

// Picture `num` of an art file, or what is wrong with it.
bool read_picture(const std::string& kaf, int num, art_picture* p, std::string* error) {
    // The buffer is sized for a full 320 × 200 picture before art_read fills it, then trimmed to
    // the size it reported.
    p->rows.resize(64000);
    if (const char* fault = art_read(kaf.c_str(), num, p->pal, &p->width, &p->height, p->rows.data())) {
        *error = kaf + ": " + picture_name(num) + ": " + fault;
        return false;
    }
    p->rows.resize(size_t(p->width) * size_t(p->height));
    // Three bytes per entry, so byte 7 belongs to entry 2.
    for (int i = 0; i < ART_PALETTE; ++i)
        if (p->pal[i] > 63) {
            *error = kaf + ": " + picture_name(num) + ": palette entry " + std::to_string(i / 3) +
                     " holds a value above 63 (the display takes 0..63)";
            return false;
        }
    return true;
}

// All three pictures are read before any PNG is written, so a faulty art file leaves no output
// behind. write_replacing hands the lambda a temporary path to write.
int extract(const std::string& kaf, char** pngs) {
    std::string error;
    for (int n = 0; n < 3; ++n)
        if (same_file(kaf, pngs[n])) return complain(std::string(pngs[n]) + " is the art file itself: it would be replaced");
    art_picture p[3];
    for (int n = 0; n < 3; ++n)
        if (!read_picture(kaf, n, &p[n], &error)) return complain(error);
    for (int n = 0; n < 3; ++n) {
        uint8_t pal[ART_PALETTE];
        for (int i = 0; i < ART_PALETTE; ++i) pal[i] = dac_to_8bit(p[n].pal[i]);
        bool ok = write_replacing(
            pngs[n],
            [&](const std::string& temp, std::string* err) {
                // A PNG cannot have a zero dimension, so an empty picture is an error rather than
                // a file.
                if (p[n].width > 0 && p[n].height > 0)
                    return png_write_indexed(temp.c_str(), p[n].width, p[n].height, p[n].rows.data(), pal, err);
                *err = std::string(pngs[n]) + ": " + picture_name(n) + " is empty (" +
                       std::to_string(p[n].width) + " x " + std::to_string(p[n].height) + "), a PNG cannot be";
                return false;
            },
            &error);
        if (!ok) return complain(error);
    }
    return 0;
}

// The whole file is read only for its size. A faulty picture is counted and the next one is still
// checked. Warnings do not count as faults.
int check(const std::string& kaf) {
    std::string bytes, error;
    if (!read_bytes(kaf, &bytes, &error)) return complain(error);
    int faults = 0;
    art_picture p[3];
    for (int n = 0; n < 3; ++n) {
        if (!read_picture(kaf, n, &p[n], &error)) {
            complain(error);
            ++faults;
            continue;
        }
        std::printf("%s: %s: %d x %d\n", kaf.c_str(), picture_name(n).c_str(), p[n].width, p[n].height);
        if (n < 2 && (p[n].width != 320 || p[n].height != 200))
            complain("warning: " + kaf + ": " + picture_name(n) + " does not cover the 320 x 200 screen");
        if (long low = low_pixels(p[n].rows))
            complain("warning: " + kaf + ": " + picture_name(n) + ": " + low_warning(low));
    }
    if (faults == 0) {
        // The end of the intro record is its start, plus the palette, 4 size bytes and its pixels;
        // any bytes beyond it are reported as unread.
        long end = art_record_offset(2) + ART_PALETTE + 4 + long(p[2].width) * p[2].height;
        if (long(bytes.size()) > end)
            complain("warning: " + kaf + ": " + std::to_string(long(bytes.size()) - end) +
                     " bytes after the intro picture are never read");
        std::printf("%s: no faults\n", kaf.c_str());
        return 0;
    }
    std::printf("%s: %d of 3 pictures faulty\n", kaf.c_str(), faults);
    return 1;
}

}  // namespace

// Returns 0 for help, 2 for a wrong command or argument count, otherwise the command's result.
// pack and extract take the art file and three PNG paths, six arguments in all.
int kaf_main(int argc, char** argv) {
    if (wants_help(argc, argv)) {
        std::fputs(usage_text, stdout);
        return 0;
    }
    std::string cmd = argc > 1 ? argv[1] : "";
    if ((cmd == "pack" || cmd == "extract") && argc == 6)
        return cmd == "pack" ? pack(argv[2], argv + 3) : extract(argv[2], argv + 3);
    if (cmd == "check" && argc == 3) return check(argv[2]);
    std::fputs(usage_text, stderr);
    return 2;
}
