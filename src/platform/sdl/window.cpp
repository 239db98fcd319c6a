// The window: the 320 x 200 screen shown at 4:3, as a VGA monitor shows mode
// 13h. The frame goes through the DAC into a texture, is scaled up by the
// largest whole factor that fits with nearest sampling, and then smoothly to
// the largest 4:3 rectangle the window holds.
#include "platform/backend.h"
#include "platform/png/png.h"
#include "platform/sdl/sdl.h"

#include <algorithm>
#include <cstring>

namespace {

SDL_Window* win = nullptr;
SDL_Renderer* ren = nullptr;
SDL_Texture* frame = nullptr;    // 320 x 200, the screen in colour
SDL_Texture* scaled = nullptr;   // 320n x 200n, the whole-factor enlargement
int scaled_n = 0;
int max_texture = 0;
bool targets = false;            // the renderer can draw into textures

// What was shown last, to leave out frames that would look the same.
uint8_t shown_screen[64000];
uint8_t shown_dac[768];
bool shown_any = false;

int start_scale() {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) != 0 && SDL_GetDisplayBounds(0, &r) != 0) return 2;
    return std::clamp(std::min(r.w / 320, r.h / 240), 1, 4);
}

void fill_frame() {
    const uint8_t* s = display_screen();
    const uint8_t* d = display_dac();
    uint32_t lut[256];
    for (int i = 0; i < 256; ++i)
        lut[i] = 0xFF000000u | uint32_t(dac_to_8bit(d[i * 3]) << 16) | uint32_t(dac_to_8bit(d[i * 3 + 1]) << 8) |
                 dac_to_8bit(d[i * 3 + 2]);
    void* pixels;
    int pitch;
    if (SDL_LockTexture(frame, nullptr, &pixels, &pitch) != 0) return;
    for (int y = 0; y < 200; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
        for (int x = 0; x < 320; ++x) row[x] = lut[s[y * 320 + x]];
    }
    SDL_UnlockTexture(frame);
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

// The whole-factor enlargement for a picture of this size, or the frame
// itself when there is none to be had.
SDL_Texture* enlarged(const SDL_Rect& dst) {
    int n = std::min(dst.w / 320, dst.h / 200);
    if (max_texture > 0) n = std::min(n, max_texture / 320);
    if (!targets || n < 2) {
        SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
        return frame;
    }
    if (n != scaled_n) {
        if (scaled) SDL_DestroyTexture(scaled);
        scaled = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 320 * n, 200 * n);
        scaled_n = scaled ? n : 0;
        if (!scaled) {
            SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
            return frame;
        }
        SDL_SetTextureScaleMode(scaled, SDL_ScaleModeLinear);
    }
    SDL_SetTextureScaleMode(frame, SDL_ScaleModeNearest);
    SDL_SetRenderTarget(ren, scaled);
    SDL_RenderCopy(ren, frame, nullptr, nullptr);
    SDL_SetRenderTarget(ren, nullptr);
    return scaled;
}

}  // namespace

bool win_open() {
    if (win) return true;
    int n = start_scale();
    win = SDL_CreateWindow("VEXMOOR", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * n, 240 * n,
                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (win) ren = SDL_CreateRenderer(win, -1, 0);
    if (ren) frame = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 320, 200);
    if (!frame) {
        win_close();
        return false;
    }
    SDL_SetWindowMinimumSize(win, 320, 240);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(ren, &info) == 0) {
        targets = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
        max_texture = std::min(info.max_texture_width, info.max_texture_height);
    }
    SDL_StartTextInput();
    shown_any = false;
    win_show(true);
    return true;
}

void win_close() {
    if (scaled) SDL_DestroyTexture(scaled);
    if (frame) SDL_DestroyTexture(frame);
    if (ren) SDL_DestroyRenderer(ren);
    if (win) SDL_DestroyWindow(win);
    scaled = frame = nullptr;
    ren = nullptr;
    win = nullptr;
    scaled_n = 0;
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
    if (!win || (!force && !win_stale())) return false;
    const uint8_t* s = display_screen();
    const uint8_t* d = display_dac();
    std::memcpy(shown_screen, s, 64000);
    std::memcpy(shown_dac, d, 768);
    shown_any = true;

    SDL_Rect dst = picture_rect();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(ren, &w, &h);
    bool bars = dst.w != w || dst.h != h;
    SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
    if (std::memcmp(s, s + 1, 63999) == 0) {
        // One colour all over (a new mode, the start and end of a fade):
        // nothing to enlarge.
        const uint8_t* c = d + s[0] * 3;
        if (bars) SDL_RenderClear(ren);
        SDL_SetRenderDrawColor(ren, dac_to_8bit(c[0]), dac_to_8bit(c[1]), dac_to_8bit(c[2]), 255);
        if (bars) SDL_RenderFillRect(ren, &dst);
        else SDL_RenderClear(ren);
    } else {
        fill_frame();
        SDL_RenderClear(ren);
        SDL_RenderCopy(ren, enlarged(dst), nullptr, &dst);
    }
    SDL_RenderPresent(ren);
    return true;
}
