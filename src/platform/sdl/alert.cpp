// The desktop shows a failure report in a message box too: a player who
// started the program from a file manager sees no terminal.
#include "platform/backend.h"
#include "platform/host.h"
#include "platform/sdl/sdl.h"

#include <cstring>
#include <string>

namespace {

// The report broken between words into lines of at most `width` characters:
// the box is as wide as its longest line.
std::string wrapped(const char* text, size_t width) {
    std::string out, line;
    for (const char* p = text; *p;) {
        const char* end = std::strchr(p, ' ');
        std::string word = end ? std::string(p, end) : std::string(p);
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        p = end ? end + 1 : p + word.size();
    }
    return out + line;
}

}  // namespace

void backend_alert(const char* text) {
    // Best effort, and only on a real display: the window and SDL may be gone
    // already (a failed start of the game closes them first), so the video
    // subsystem is brought up for the box and put down again. Without a
    // display (none the host knows of, or a driver that shows nothing, such
    // as "dummy") the line on standard error is all.
    if (host_shows_messages()) return;  // the line on standard error reaches a box already
    bool was = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!was) {
        std::string display, why;
        if (!host_video_drivers(&display, &why)) return;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "VEXMOOR", wrapped(text, 72).c_str(), nullptr);
    if (!was) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
