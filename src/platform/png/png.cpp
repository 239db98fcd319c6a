// PNG files through libpng. libpng reports errors by a long jump back to
// the function that armed it; each such function below keeps everything it
// changes after arming in memory reached through pointers, never in plain
// locals, and owns no object with a destructor of its own.
#include "platform/png/png.h"
#include "platform/host.h"

#include <png.h>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Carries libpng's last error message from on_error back to the caller; an empty text means libpng
// never reported one, which the callers report as running out of memory.
struct failure {
    char text[200] = "";
};

// Copies the message into the failure given as error pointer at creation, cut to 199 characters,
// then jumps back to the setjmp of the write or read in progress, so it never returns.
void on_error(png_structp png, png_const_charp msg) {
    auto* f = static_cast<failure*>(png_get_error_ptr(png));
    std::snprintf(f->text, sizeof f->text, "%s", msg);
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

void fail(std::string* error, const std::string& what, const char* why) {
    if (error) *error = what + ": " + why;
}

// Writes rows of `bytes` bytes each; palette is null for truecolour.
bool write_png(FILE* file, int width, int height, int colour_type, const uint8_t* palette,
               png_bytep* rows, failure* f) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, f, on_error, on_warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns nonzero here when on_error jumps back; both structures are then freed and the
    // write fails with the text already stored.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, colour_type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette must hold 768 bytes, because all 256 entries are always copied, whatever colours
    // the pixels use.
    if (palette) {
        png_color pal[256];
        for (int i = 0; i < 256; ++i) pal[i] = png_color{palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]};
        png_set_PLTE(png, info, pal, 256);
    }
    png_set_rows(png, info, rows);
    // With the identity transform, rows go out as given, so each must hold width bytes when
    // indexed or width times 4 bytes for RGBA.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool write_file(const char* path, int width, int height, int colour_type, const uint8_t* palette,
                const uint8_t* pixels, size_t row_bytes, std::string* error) {
    if (width < 1 || height < 1) {
        fail(error, std::string("cannot write ") + path, "the picture is empty");
        return false;
    }
    FILE* file = host_fopen(path, "wb");
    if (!file) {
        fail(error, std::string("cannot write ") + path, std::strerror(errno));
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    // Each row starts row_bytes after the one before; a 320-wide indexed picture has rows at 0,
    // 320, 640 and so on.
    for (int y = 0; y < height; ++y) rows[size_t(y)] = const_cast<png_bytep>(pixels + size_t(y) * row_bytes);
    failure f;
    bool ok = write_png(file, width, height, colour_type, palette, rows.data(), &f);
    // A failed close can lose buffered data, so it fails a write that had otherwise succeeded; an
    // earlier libpng error keeps its own message.
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        std::snprintf(f.text, sizeof f.text, "%s", std::strerror(errno));
    }
    if (!ok) fail(error, std::string("cannot write ") + path, f.text[0] ? f.text : "out of memory");
    return ok;
}

// Reads the header, then the picture into out (indexed as 8-bit indices
// with the file's palette, anything else as 8-bit RGBA).
bool read_png(FILE* file, png_picture* out, std::vector<png_bytep>* rows, failure* f) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, f, on_error, on_warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    // Pictures this program reads are 320 x 200 at most; far larger ones are
    // refused before their memory is asked for.
    png_set_user_limits(png, 16384, 16384);
    png_read_info(png, info);
    out->width = int(png_get_image_width(png, info));
    out->height = int(png_get_image_height(png, info));
    int type = png_get_color_type(png, info);
    int depth = png_get_bit_depth(png, info);
    out->indexed = type == PNG_COLOR_TYPE_PALETTE;
    // Cleared first so a truecolour picture, or an indexed one without a PLTE chunk, keeps no
    // colours from an earlier read.
    std::memset(out->palette, 0, sizeof out->palette);
    out->colours = 0;
    size_t bytes_per_pixel = 4;
    if (out->indexed) {
        png_colorp pal = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &pal, &count)) {
            // More than 256 entries are cut to 256 so they fit the 768-byte palette.
            out->colours = count < 256 ? count : 256;
            for (int i = 0; i < out->colours; ++i) {
                out->palette[i * 3] = pal[i].red;
                out->palette[i * 3 + 1] = pal[i].green;
                out->palette[i * 3 + 2] = pal[i].blue;
            }
        }
        // Packing spreads 1-, 2- and 4-bit indices to one byte each, so a 4-bit pixel of value 5
        // becomes the byte 5.
        if (depth < 8) png_set_packing(png);
        bytes_per_pixel = 1;
    } else {
        // Other types are brought to 8-bit RGBA: 16-bit samples are cut to 8 bits, grey becomes
        // RGB, tRNS becomes a real alpha channel, and an opaque 255 alpha is added after the
        // colour when the file has none.
        if (depth == 16) png_set_strip_16(png);
        if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
        if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
        else if (!(type & PNG_COLOR_MASK_ALPHA)) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        png_set_expand(png);
    }
    // Needed so interlaced files come out as whole rows from the single png_read_image call.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    size_t row_bytes = size_t(out->width) * bytes_per_pixel;
    // The row size is compared with what the transforms produce, so a file whose rows are not
    // exactly width times bytes_per_pixel fails through on_error before pixels is filled.
    if (png_get_rowbytes(png, info) != row_bytes) png_error(png, "unexpected row layout");
    out->pixels.assign(row_bytes * size_t(out->height), 0);
    rows->assign(size_t(out->height), nullptr);
    for (int y = 0; y < out->height; ++y) (*rows)[size_t(y)] = out->pixels.data() + size_t(y) * row_bytes;
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

bool png_write_indexed(const char* path, int width, int height, const uint8_t* pixels,
                       const uint8_t* palette, std::string* error) {
    return write_file(path, width, height, PNG_COLOR_TYPE_PALETTE, palette, pixels, size_t(width), error);
}

bool png_write_rgba(const char* path, int width, int height, const uint8_t* rgba, std::string* error) {
    return write_file(path, width, height, PNG_COLOR_TYPE_RGB_ALPHA, nullptr, rgba, size_t(width) * 4, error);
}

bool png_read(const char* path, png_picture* out, std::string* error) {
    FILE* file = host_fopen(path, "rb");
    if (!file) {
        fail(error, std::string("cannot read ") + path, std::strerror(errno));
        return false;
    }
    std::vector<png_bytep> rows;
    failure f;
    bool ok = read_png(file, out, &rows, &f);
    std::fclose(file);
    if (!ok) {
        // The pixels are emptied so a failed read leaves no partial picture; width, height and
        // palette may still hold what was read before the failure.
        out->pixels.clear();
        fail(error, std::string("cannot read ") + path, f.text[0] ? f.text : "out of memory");
    }
    return ok;
}
