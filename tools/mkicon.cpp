// The desktop icon, drawn from a picture of the program's own art: a square
// of it, SIDE pixels from (X, Y), scaled to SIZE x SIZE by averaging the
// area each icon pixel covers (so whole multiples stay sharp).
//
//   mkicon PICTURE.png X Y SIDE SIZE OUT.png
#include "lib/toolkit.h"
#include "platform/png/png.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool number(const char* text, int least, int most, int* out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < least || v > most) return false;
    *out = int(v);
    return true;
}

// The picture's pixel (x, y) as red, green, blue, alpha.
void rgba_at(const png_picture& p, int x, int y, double out[4]) {
    size_t at = size_t(y) * size_t(p.width) + size_t(x);
    if (p.indexed) {
        const uint8_t* c = p.palette + 3 * p.pixels[at];
        out[0] = c[0], out[1] = c[1], out[2] = c[2], out[3] = 255;
    } else {
        for (int i = 0; i < 4; ++i) out[i] = p.pixels[4 * at + size_t(i)];
    }
}

std::vector<uint8_t> scale(const png_picture& p, int x0, int y0, int side, int size) {
    std::vector<uint8_t> out(size_t(size) * size_t(size) * 4);
    const double step = double(side) / size;
    for (int oy = 0; oy < size; ++oy)
        for (int ox = 0; ox < size; ++ox) {
            // The icon pixel covers [fx0, fx1) x [fy0, fy1) of the square.
            double fx0 = ox * step, fx1 = fx0 + step, fy0 = oy * step, fy1 = fy0 + step;
            double sum[4] = {}, weight = 0;
            for (int sy = int(fy0); sy < fy1 && sy < side; ++sy)
                for (int sx = int(fx0); sx < fx1 && sx < side; ++sx) {
                    double w = (std::min(fx1, sx + 1.0) - std::max(fx0, double(sx))) *
                               (std::min(fy1, sy + 1.0) - std::max(fy0, double(sy)));
                    if (w <= 0) continue;
                    double c[4];
                    rgba_at(p, x0 + sx, y0 + sy, c);
                    for (int i = 0; i < 4; ++i) sum[i] += c[i] * w;
                    weight += w;
                }
            for (int i = 0; i < 4; ++i)
                out[(size_t(oy) * size_t(size) + size_t(ox)) * 4 + size_t(i)] = uint8_t(sum[i] / weight + 0.5);
        }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const char* usage = "usage: mkicon PICTURE.png X Y SIDE SIZE OUT.png\n"
                        "  A square of PICTURE (SIDE pixels from X, Y), scaled to SIZE x SIZE, as OUT.\n";
    if (wants_help(argc, argv)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc != 7) {
        std::fputs(usage, stderr);
        return 2;
    }
    png_picture pic;
    std::string error;
    if (!png_read(argv[1], &pic, &error)) {
        std::fprintf(stderr, "mkicon: %s\n", error.c_str());
        return 1;
    }
    int x, y, side, size;
    if (!number(argv[2], 0, pic.width - 1, &x) || !number(argv[3], 0, pic.height - 1, &y) ||
        !number(argv[4], 1, std::min(pic.width - x, pic.height - y), &side) || !number(argv[5], 1, 1024, &size)) {
        std::fprintf(stderr, "mkicon: the square must lie within the %d x %d picture, and SIZE be 1..1024\n",
                     pic.width, pic.height);
        return 2;
    }
    std::vector<uint8_t> icon = scale(pic, x, y, side, size);
    if (!write_replacing(argv[6], [&](const std::string& temp, std::string* err) {
            return png_write_rgba(temp.c_str(), size, size, icon.data(), err);
        }, &error)) {
        std::fprintf(stderr, "mkicon: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
