// The least an SDL2 program does to show a picture: a window of the size
// vexm opens, a renderer, a 320 x 200 streaming texture presented with one
// smooth pass. What vexm's start (bench_firstframe, which ends it at its
// first frame) and its resident memory are measured against (bench/run.sh).
//
//   bench_minimal_sdl [SECONDS]    stays that long (0.2 s by default)
#include <SDL.h>
#include <cstdlib>

int main(int argc, char** argv) {
    double hold = argc > 1 ? std::atof(argv[1]) : 0.2;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* win = SDL_CreateWindow("MINIMAL", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720, 0);
    SDL_Renderer* ren = win ? SDL_CreateRenderer(win, -1, 0) : nullptr;
    SDL_Texture* tex = ren ? SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 320, 200)
                           : nullptr;
    if (!tex) return 1;
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    void* pixels;
    int pitch;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0) {
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                static_cast<Uint32*>(pixels)[y * pitch / 4 + x] = 0xFF000000u | Uint32(x << 8) | Uint32(y);
        SDL_UnlockTexture(tex);
    }
    SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
    SDL_RenderClear(ren);
    SDL_RenderCopy(ren, tex, nullptr, nullptr);
    SDL_RenderPresent(ren);
    // Waits as a program waiting for a key does.
    Uint32 end = SDL_GetTicks() + Uint32(hold * 1000);
    while (SDL_GetTicks() < end) {
        SDL_Event e;
        SDL_WaitEventTimeout(&e, 50);
    }
    SDL_Quit();
    return 0;
}
