// Text in the 3 x 5 font on a 4-pixel advance.
#include "platform/platform.h"
#include "vars/vars.h"
#include "video/video.h"

#include <cstring>

namespace {

// The glyph of a character code, or null for codes the font has no glyph
// for. Lower-case letters use the upper-case glyphs.
const uint8_t* glyph(unsigned char c) {
    c = static_cast<unsigned char>(ascii_upper(char(c)));
    if (c < 32 || c > 95) return nullptr;
    return font + (c - 32) * 15;
}

void drawchar(int x, int y, unsigned char c, int col, uint8_t* opt) {
    const uint8_t* g = glyph(c);
    if (!g) return;
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 3; ++k) {
            if (g[r * 3 + k] != 1) continue;
            int px = x + 1 + k, py = y - 1 + r;
            if (px < 0 || px >= 320 || py < 0 || py >= 200) continue;
            opt[py * 320 + px] = uint8_t(col);
        }
}

}  // namespace

void typetext(int x, int y, const char* text, int col, uint8_t* opt) {
    for (int k = 0; text[k]; ++k) drawchar(x + 4 * k, y, static_cast<unsigned char>(text[k]), col, opt);
}

void ctypetext(int x, int y, const char* text, int col, uint8_t* opt) {
    typetext(x - 2 * int(std::strlen(text)), y, text, col, opt);
}

void deltypetext(int x, int y, const char* text, int col, int type) {
    if (type == 0) x -= 2 * int(std::strlen(text));
    for (int k = 0; text[k]; ++k) {
        drawchar(x + 4 * k, y, static_cast<unsigned char>(text[k]), col, virmem);
        present();
    }
    flushkeys();
}
