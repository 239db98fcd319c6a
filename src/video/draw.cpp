// Lines, rectangles and windows. Pixels that fall off the 320 x 200 raster
// are not drawn.
#include "vars/vars.h"
#include "video/video.h"

namespace {
// Every primitive here draws through plot, which drops any pixel off the 320 x 200 raster, so
// shapes may overhang it.
inline void plot(uint8_t* buf, int x, int y, int col) {
    if (x < 0 || x >= 320 || y < 0 || y >= 200) return;
    buf[y * 320 + x] = uint8_t(col);
}
}  // namespace

void linex(int x, int y, int width, int col, uint8_t* opt) {
    for (int i = 0; i < width; ++i) plot(opt, x + i, y, col);
}

void rule_lines(uint8_t* opt) {
    linex(30, 22, 260, 3, opt);
    linex(30, 176, 260, 3, opt);
}

// liney and box always draw on virmem, while linex and boxf take the target buffer.
void liney(int x, int y, int height, int col) {
    for (int i = 0; i < height; ++i) plot(virmem, x, y + i, col);
}

// x2 and y2 are inclusive, so box(0, 0, 9, 9) outlines a 10 x 10 square.
void box(int x, int y, int x2, int y2, int col) {
    for (int i = x; i <= x2; ++i) plot(virmem, i, y, col);
    for (int i = x; i <= x2; ++i) plot(virmem, i, y2, col);
    for (int i = y; i <= y2; ++i) plot(virmem, x, i, col);
    for (int i = y; i <= y2; ++i) plot(virmem, x2, i, col);
}

void boxf(int x, int y, int width, int height, int col, uint8_t* opt) {
    for (int j = 0; j < height; ++j) linex(x, y + j, width, col, opt);
}

// Draws an inner outline in colour 1, inset 2 pixels, then the outer one in colour 3. Since box
// corners are inclusive, the outer box spans width + 1 pixels.
void window(int x, int y, int width, int height) {
    box(x + 2, y + 2, x + width - 2, y + height - 2, 1);
    box(x, y, x + width, y + height, 3);
}
