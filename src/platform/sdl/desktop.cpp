// The desktop backend: an SDL2 window showing the 320 x 200 screen.
#include "platform/backend.h"
#include "platform/platform.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {
SDL_Window* win = nullptr;
SDL_Renderer* ren = nullptr;
SDL_Texture* tex = nullptr;
Uint64 next_refresh = 0;
bool closing = false;
const double refresh_hz = 70.086;

void show() {
    if (!tex) return;
    static uint32_t rgb[64000];
    const uint8_t* s = display_screen();
    const uint8_t* d = display_dac();
    uint32_t lut[256];
    for (int i = 0; i < 256; ++i) {
        auto v = [&](int c) { return uint32_t((d[i * 3 + c] << 2) | (d[i * 3 + c] >> 4)); };
        lut[i] = 0xFF000000u | (v(0) << 16) | (v(1) << 8) | v(2);
    }
    for (int i = 0; i < 64000; ++i) rgb[i] = lut[s[i]];
    SDL_UpdateTexture(tex, nullptr, rgb, 320 * 4);
    SDL_RenderClear(ren);
    SDL_RenderCopy(ren, tex, nullptr, nullptr);
    SDL_RenderPresent(ren);
}

void wait_refresh() {
    Uint64 freq = SDL_GetPerformanceFrequency(), now = SDL_GetPerformanceCounter();
    Uint64 period = Uint64(double(freq) / refresh_hz);
    if (next_refresh == 0 || now > next_refresh + period) next_refresh = now;
    next_refresh += period;
    for (;;) {
        now = SDL_GetPerformanceCounter();
        if (now >= next_refresh) break;
        Uint64 ms = (next_refresh - now) * 1000 / freq;
        if (ms > 1) SDL_Delay(Uint32(ms - 1));
    }
}

void handle(const SDL_Event& e) {
    if (e.type == SDL_QUIT) closing = true;
    if (e.type != SDL_KEYDOWN) return;
    SDL_Keycode k = e.key.keysym.sym;
    SDL_Keymod m = SDL_Keymod(e.key.keysym.mod);
    struct ext { SDL_Keycode key; int scan; };
    static const ext exts[] = {{SDLK_UP, 72}, {SDLK_DOWN, 80}, {SDLK_LEFT, 75}, {SDLK_RIGHT, 77},
                               {SDLK_PAGEUP, 73}, {SDLK_PAGEDOWN, 81}, {SDLK_HOME, 71}, {SDLK_END, 79},
                               {SDLK_INSERT, 82}, {SDLK_DELETE, 83}, {SDLK_F11, 133}};
    for (const ext& x : exts)
        if (k == x.key) return kb_push(0, x.scan);
    if (k >= SDLK_F1 && k <= SDLK_F10) return kb_push(0, 59 + int(k - SDLK_F1));
    if (k == SDLK_RETURN || k == SDLK_KP_ENTER) return kb_push(13, 28);
    if (k == SDLK_ESCAPE) return kb_push(27, 1);
    if (k == SDLK_BACKSPACE) return kb_push(8, 14);
    if (k == SDLK_TAB) return kb_push(9, 15);
    if ((m & KMOD_CTRL) && k >= SDLK_a && k <= SDLK_z) return kb_push(int(k - SDLK_a) + 1, 0);
}

void pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_TEXTINPUT) {
            for (const char* c = e.text.text; *c; ++c)
                if (*c >= 32 && *c <= 126) kb_push(*c, 0);
        } else {
            handle(e);
        }
    }
}

}  // namespace

bool platform_start() {
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "vexm: no display to open a window on (DISPLAY is not set)\n");
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "vexm: cannot open a display: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

void backend_setmode(int mode) {
    if (mode == VGA_13H && !win) {
        win = SDL_CreateWindow("VEXMOOR", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720,
                               SDL_WINDOW_RESIZABLE);
        ren = SDL_CreateRenderer(win, -1, 0);
        SDL_RenderSetLogicalSize(ren, 320, 240);
        tex = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 320, 200);
        SDL_StartTextInput();
    } else if (mode == VGA_TEXT && win) {
        backend_shutdown();
    }
}

void backend_dac_changed() {}
void backend_retrace() {
    pump();
    wait_refresh();
    show();
}
void backend_present() { backend_retrace(); }
void backend_poll() { pump(); }

void backend_wait_key() {
    show();
    while (kb_count() == 0) {
        if (closing) {
            backend_setmode(VGA_TEXT);
            prog_exit(0);
        }
        SDL_Event e;
        if (!win) {
            int c = std::getchar();
            kb_push(c == EOF ? 13 : c, 0);
            return;
        }
        if (SDL_WaitEvent(&e)) {
            if (e.type == SDL_TEXTINPUT) {
                for (const char* c = e.text.text; *c; ++c)
                    if (*c >= 32 && *c <= 126) kb_push(*c, 0);
            } else {
                handle(e);
            }
            if (e.type == SDL_WINDOWEVENT) show();
        }
    }
}

void backend_shutdown() {
    if (tex) SDL_DestroyTexture(tex);
    if (ren) SDL_DestroyRenderer(ren);
    if (win) SDL_DestroyWindow(win);
    tex = nullptr;
    ren = nullptr;
    win = nullptr;
}

void backend_exit(int code) {
    backend_shutdown();
    SDL_Quit();
    std::exit(code);
}

void backend_exec(const char* path, const char* const* argv) {
    backend_shutdown();
    SDL_Quit();
    execv(path, const_cast<char* const*>(argv));
}
