// Preloaded into an SDL2 program: when its first frame has been presented,
// writes the time (CLOCK_MONOTONIC, nanoseconds, 8 bytes) to the file
// descriptor named by FIRSTFRAME_FD and ends the program at once.
#include <SDL.h>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

extern "C" void SDL_RenderPresent(SDL_Renderer* r) {
    using fn = void (*)(SDL_Renderer*);
    static fn real = reinterpret_cast<fn>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    real(r);
    const char* fd = std::getenv("FIRSTFRAME_FD");
    if (!fd) return;
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    int64_t ns = int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
    if (write(std::atoi(fd), &ns, sizeof ns) != sizeof ns) _exit(3);
    _exit(0);
}
