// The count of the frames a desktop benchmark presents: every present of the
// process passes through here on its way to SDL.
#include "lib/measure.h"

#include <SDL.h>
#include <dlfcn.h>

namespace {
long presented = 0;
}

long bench::presents() { return presented; }

extern "C" void SDL_RenderPresent(SDL_Renderer* r) {
    using fn = void (*)(SDL_Renderer*);
    static fn real = reinterpret_cast<fn>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    ++presented;
    real(r);
}
