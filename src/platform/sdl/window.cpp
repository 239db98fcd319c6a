// The window: the 320 x 200 screen shown at 4:3, as a VGA monitor shows mode
// 13h. The frame goes through the DAC and is enlarged by the largest whole
// factor that fits, pixel by pixel on the processor (each pixel repeated,
// each row copied), into a texture; the renderer makes only the
// one smooth pass to the largest 4:3 rectangle the window holds. Only the
// rows that changed since the last frame are written and sent, unless the
// colours changed.
#include "platform/backend.h"
#include "platform/png/png.h"
#include "platform/sdl/sdl.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

SDL_Window* win = nullptr;
SDL_Renderer* ren = nullptr;
SDL_Texture* tex = nullptr;      // 320n x 200n, the whole-factor enlargement
int tex_n = 0;
bool tex_current = false;        // tex holds the frame last shown
int max_texture = 0;

// Rows of the enlargement on their way to the texture: about 96 KB, and
// at least one screen row enlarged.
std::vector<uint32_t> chunk_buf;

// What was shown last, to leave out frames that would look the same.
uint8_t shown_screen[64000];
uint8_t shown_dac[768];
bool shown_any = false;

int start_scale() {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) != 0 && SDL_GetDisplayBounds(0, &r) != 0) return 2;
    return std::clamp(std::min(r.w / 320, r.h / 240), 1, 4);
}

// The largest 4:3 rectangle in the window's drawable area, centred.
SDL_Rect picture_rect() {
    int w = 320, h = 240;
    SDL_GetRendererOutputSize(ren, &w, &h);
    SDL_Rect r;
    if (int64_t(w) * 3 > int64_t(h) * 4) {
        r.h = h;
        r.w = h * 4 / 3;
    } else {
        r.w = w;
        r.h = w * 3 / 4;
    }
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
    return r;
}

// The texture for a picture of this size: the whole factor that fits (1
// when none does), made anew when the factor changes. Null on failure.
SDL_Texture* texture_for(const SDL_Rect& dst) {
    int n = std::max(1, std::min(dst.w / 320, dst.h / 200));
    if (max_texture > 0) n = std::max(1, std::min(n, max_texture / 320));
    if (n == tex_n && tex) return tex;
    if (tex) SDL_DestroyTexture(tex);
    tex = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 320 * n, 200 * n);
    if (!tex && n > 1) {
        n = 1;
        tex = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 320, 200);
    }
    tex_n = tex ? n : 0;
    tex_current = false;
    if (tex) SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

// Writes screen rows top..bottom-1 into the texture, enlarged n times, a
// few rows at a time through one small buffer (no copy of the whole
// enlargement is kept besides the renderer's own).
void fill_rows(const uint8_t* s, const uint8_t* d, int top, int bottom) {
    uint32_t lut[256];
    for (int i = 0; i < 256; ++i)
        lut[i] = 0xFF000000u | uint32_t(dac_to_8bit(d[i * 3]) << 16) | uint32_t(dac_to_8bit(d[i * 3 + 1]) << 8) |
                 dac_to_8bit(d[i * 3 + 2]);
    const int n = tex_n, width = 320 * n;
    const int chunk = std::max(1, 24576 / (width * n));  // screen rows at a time
    chunk_buf.resize(size_t(chunk) * size_t(width) * size_t(n));
    for (int y0 = top; y0 < bottom; y0 += chunk) {
        int y1 = std::min(bottom, y0 + chunk);
        uint32_t* row = chunk_buf.data();
        for (int y = y0; y < y1; ++y) {
            const uint8_t* in = s + y * 320;
            uint32_t* first = row;
            if (n == 1) {
                for (int x = 0; x < 320; ++x) *row++ = lut[in[x]];
            } else {
                for (int x = 0; x < 320; ++x)
                    for (int k = 0; k < n; ++k) *row++ = lut[in[x]];
                for (int k = 1; k < n; ++k, row += width) std::memcpy(row, first, size_t(width) * 4);
            }
        }
        SDL_Rect rows{0, y0 * n, width, (y1 - y0) * n};
        SDL_UpdateTexture(tex, &rows, chunk_buf.data(), width * 4);
    }
}

}  // namespace

bool win_open() {
    if (win) return true;
    int n = start_scale();
    win = SDL_CreateWindow("VEXMOOR", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * n, 240 * n,
                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (win) ren = SDL_CreateRenderer(win, -1, 0);
    if (!ren) {
        win_close();
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(ren, &info) == 0) max_texture = std::min(info.max_texture_width, info.max_texture_height);
    if (!texture_for(picture_rect())) {
        win_close();
        return false;
    }
    SDL_SetWindowMinimumSize(win, 320, 240);
    SDL_StartTextInput();
    shown_any = false;
    win_show(true);
    return true;
}

void win_close() {
    if (tex) SDL_DestroyTexture(tex);
    if (ren) SDL_DestroyRenderer(ren);
    if (win) SDL_DestroyWindow(win);
    tex = nullptr;
    ren = nullptr;
    win = nullptr;
    tex_n = 0;
    tex_current = false;
}

bool win_isopen() { return win != nullptr; }

void win_hide() {
    if (win) SDL_HideWindow(win);
}

void win_toggle_fullscreen() {
    if (!win) return;
    bool full = (SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(win, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    win_show(true);
}

bool win_stale() {
    return win && (!shown_any || std::memcmp(shown_screen, display_screen(), 64000) != 0 ||
                   std::memcmp(shown_dac, display_dac(), 768) != 0);
}

bool win_show(bool force) {
    if (!win) return false;
    const uint8_t* s = display_screen();
    const uint8_t* d = display_dac();
    // The rows that changed since the last frame; all of them when the
    // colours did.
    int top = 0, bottom = 200;
    bool same_dac = shown_any && std::memcmp(shown_dac, d, 768) == 0;
    if (same_dac) {
        while (top < 200 && std::memcmp(shown_screen + top * 320, s + top * 320, 320) == 0) ++top;
        while (bottom > top && std::memcmp(shown_screen + (bottom - 1) * 320, s + (bottom - 1) * 320, 320) == 0)
            --bottom;
        if (top == bottom && !force) return false;
    }
    std::memcpy(shown_screen + top * 320, s + top * 320, size_t(bottom - top) * 320);
    std::memcpy(shown_dac, d, 768);
    shown_any = true;

    SDL_Rect dst = picture_rect();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(ren, &w, &h);
    bool bars = dst.w != w || dst.h != h;
    SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
    SDL_Texture* t = nullptr;
    if (std::memcmp(s, s + 1, 63999) == 0) {
        // One colour all over (a new mode, the start and end of a fade):
        // nothing to enlarge.
        const uint8_t* c = d + s[0] * 3;
        if (bars) SDL_RenderClear(ren);
        SDL_SetRenderDrawColor(ren, dac_to_8bit(c[0]), dac_to_8bit(c[1]), dac_to_8bit(c[2]), 255);
        if (bars) SDL_RenderFillRect(ren, &dst);
        else SDL_RenderClear(ren);
        tex_current = false;
    } else if ((t = texture_for(dst)) != nullptr) {
        if (!tex_current || !same_dac) top = 0, bottom = 200;
        if (top < bottom) fill_rows(s, d, top, bottom);
        tex_current = true;
        // The picture covers the window unless there are bars to clear.
        if (bars) SDL_RenderClear(ren);
        SDL_RenderCopy(ren, t, nullptr, &dst);
    } else {
        SDL_RenderClear(ren);
    }
    SDL_RenderPresent(ren);
    return true;
}
