// What a presented frame costs the processor, vexm's window against a plain
// SDL2 program in the same run, in the same display, at the same window
// size:
//   - vexm while the colours change at every refresh (a fade: the whole
//     frame is drawn), and while one row changes at every present (typed
//     text);
//   - a plain SDL2 program that puts a 320 x 200 picture through a palette
//     into a streaming texture and presents it with one smooth pass to the
//     window (goal: vexm's fade frames within 1.3 times its cost).
// Processor time is the whole process's, the renderer's threads included.
//
//   bench_frames [FRAMES]    (300 by default)     Needs a display.
#include "lib/measure.h"
#include "platform/platform.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>


namespace {

struct cost {
    double cpu = 0, wall = 0;  // seconds
    long frames = 0;
    double per_frame_ms() const { return frames ? cpu * 1e3 / double(frames) : 0; }
    double share() const { return wall > 0 ? cpu / wall * 100 : 0; }
    void operator+=(const cost& o) { cpu += o.cpu, wall += o.wall, frames += o.frames; }
};

template <class F>
cost measure(int n, F step) {
    long p0 = bench::presents();
    double c0 = bench::cpu_seconds();
    uint64_t t0 = SDL_GetPerformanceCounter();
    for (int i = 0; i < n; ++i) step(i);
    return {bench::cpu_seconds() - c0, double(SDL_GetPerformanceCounter() - t0) / double(SDL_GetPerformanceFrequency()),
            bench::presents() - p0};
}

SDL_Window* vexm_window() {
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id))
            if (std::strcmp(SDL_GetWindowTitle(w), "VEXMOOR") == 0) return w;
    return nullptr;
}

// The plain program: the same picture and palette, one smooth pass.
struct plain_program {
    SDL_Window* win = nullptr;
    SDL_Renderer* ren = nullptr;
    SDL_Texture* tex = nullptr;
    SDL_Rect dst{};
    uint64_t next = 0;

    bool open(int w, int h) {
        win = SDL_CreateWindow("PLAIN", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
        ren = win ? SDL_CreateRenderer(win, -1, 0) : nullptr;
        tex = ren ? SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 320, 200) : nullptr;
        if (!tex) return false;
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        dst = SDL_Rect{0, 0, w, h};
        if (w * 3 > h * 4) dst.w = h * 4 / 3, dst.x = (w - dst.w) / 2;
        else dst.h = w * 3 / 4, dst.y = (h - dst.h) / 2;
        return true;
    }

    void frame(int i, const uint8_t* screen) {
        uint32_t lut[256];
        for (int k = 0; k < 256; ++k)
            lut[k] = 0xFF000000u | uint32_t(((k + i) & 255) << 16) | uint32_t(k << 8) | uint32_t(i & 255);
        void* pixels;
        int pitch;
        if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0) {
            for (int y = 0; y < 200; ++y) {
                uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
                for (int x = 0; x < 320; ++x) row[x] = lut[screen[y * 320 + x]];
            }
            SDL_UnlockTexture(tex);
        }
        SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
        SDL_RenderClear(ren);
        SDL_RenderCopy(ren, tex, nullptr, &dst);
        SDL_RenderPresent(ren);
        // Paced as the refresh paces vexm.
        const uint64_t freq = SDL_GetPerformanceFrequency(), period = freq * 1000 / 70086;
        uint64_t now = SDL_GetPerformanceCounter();
        next = next == 0 || next + period < now ? now + period : next + period;
        if (next > now) SDL_Delay(Uint32((next - now) * 1000 / freq));
    }

    void close() {
        SDL_DestroyTexture(tex);
        SDL_DestroyRenderer(ren);
        SDL_DestroyWindow(win);
    }
};

}  // namespace

int main(int argc, char** argv) {
    int n = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    if (!platform_start()) return 1;
    vga_setmode(VGA_13H);
    uint8_t* screen = vga_screen();
    for (int i = 0; i < 64000; ++i) screen[i] = uint8_t((i / 320) * 3 + (i % 320) / 5);
    for (int c = 0; c < 256; ++c) vga_setdac(c, c & 63, (c * 2) & 63, 63 - (c & 63));
    vga_waitretrace();
    vga_waitretrace();

    int w = 0, h = 0;
    if (SDL_Window* win = vexm_window()) SDL_GetWindowSize(win, &w, &h);
    plain_program ref_prog;
    if (w == 0 || !ref_prog.open(w, h)) {
        std::fprintf(stderr, "bench_frames: no VEXMOOR window, or no plain one: %s\n", SDL_GetError());
        return 1;
    }
    static uint8_t picture[64000];
    std::memcpy(picture, screen, sizeof picture);

    // Blocks of each in turn, so that both meet the same load on the host.
    cost fade, typed, ref;
    const int block = 20;
    for (int done = 0; done < n; done += block) {
        fade += measure(block, [&](int i) {
            for (int c = 0; c < 256; ++c) vga_setdac(c, (done + i + c) & 63, (i * 2 + c) & 63, (i * 3) & 63);
            vga_waitretrace();
        });
        typed += measure(block, [&](int i) {
            // One glyph's worth of a row changes, then a full present.
            int k = done + i, y = 20 + (k / 64) % 160, x = (k % 64) * 5;
            for (int j = 0; j < 5; ++j) screen[y * 320 + x + j] ^= 0x55;
            vga_shown();
        });
        ref += measure(block, [&](int i) { ref_prog.frame(done + i, picture); });
    }
    ref_prog.close();
    vga_setmode(VGA_TEXT);

    double ratio = fade.per_frame_ms() / ref.per_frame_ms();
    std::printf("frames in a %d x %d window, processor time per presented frame (and share of a core):\n", w, h);
    std::printf("  vexm, colours changing each refresh: %5.2f ms (%4.1f %%; %ld frames of %d refreshes)\n",
                fade.per_frame_ms(), fade.share(), fade.frames, n);
    std::printf("  vexm, one row changing each present: %5.2f ms (%4.1f %%; %ld frames of %d presents)\n",
                typed.per_frame_ms(), typed.share(), typed.frames, n);
    std::printf("  plain SDL2 program, one smooth pass: %5.2f ms (%4.1f %%; %ld frames)\n", ref.per_frame_ms(),
                ref.share(), ref.frames);
    std::printf("  ratio %.2f  (goal 1.3x) %s\n", ratio, ratio <= 1.3 ? "ok" : "OVER");
    SDL_Quit();
    return 0;
}
