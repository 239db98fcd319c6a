// The desktop shows a failure report in a message box too: a player who
// started the program from a file manager sees no terminal.
#include "platform/backend.h"
#include "platform/host.h"
#include "platform/sdl/sdl.h"

#include <cstring>
#include <string>

namespace {

// The report broken between words into lines of at most `width` characters,
// keeping its own line breaks: the box is as wide as its longest line.
std::string wrapped(const char* text, size_t width) {
    std::string out, line;
    for (const char* p = text; *p;) {
        size_t len = std::strcspn(p, " \n");
        std::string word(p, len);
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        p += len;
        if (*p == '\n') {
            out += line + "\n";
            line.clear();
        }
        if (*p) ++p;
    }
    return out + line;
}

}  // namespace

void backend_alert(const char* text, int stream) {
    // A player at a terminal has read it there already.
    if (host_is_terminal(stream)) return;
    // Best effort, and only on a real display: the window and SDL may be gone
    // already (a failed start of the game closes them first), so the video
    // subsystem is brought up for the box and put down again. Without a
    // display (none the host knows of, or a driver that shows nothing, such
    // as "dummy") the text on the stream is all. Where the host shows what
    // the program writes in a box of its own, that box is the one.
    if (host_shows_messages()) return;
    bool was = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!was) {
        std::string display, why;
        if (!host_video_drivers(&display, &why)) return;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0) {
        // The box waits for its button alone: a request to end the program
        // (SDL turns SIGTERM into an event nobody reads now) ends it at once.
        host_end_on_request();
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "VEXMOOR", wrapped(text, 72).c_str(), nullptr);
    }
    if (!was) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
