// Keys as the BIOS delivers them. Printable characters come from text input
// events (so the keyboard layout and Shift apply); every other key comes from
// its key-down event, which never carries text as well, so no key arrives
// twice. Held keys repeat as the BIOS repeats them.
#include "platform/backend.h"
#include "platform/sdl/sdl.h"

#include <iterator>

namespace {

struct extkey {
    SDL_Keycode key;
    int scan;
};

// Keys that arrive as 0 and then their scan code.
const extkey extended[] = {
    {SDLK_UP, 72},     {SDLK_DOWN, 80},     {SDLK_LEFT, 75}, {SDLK_RIGHT, 77},
    {SDLK_PAGEUP, 73}, {SDLK_PAGEDOWN, 81}, {SDLK_HOME, 71}, {SDLK_END, 79},
    {SDLK_INSERT, 82}, {SDLK_DELETE, 83},   {SDLK_F1, 59},   {SDLK_F2, 60},
    {SDLK_F3, 61},     {SDLK_F4, 62},       {SDLK_F5, 63},   {SDLK_F6, 64},
    {SDLK_F7, 65},     {SDLK_F8, 66},       {SDLK_F9, 67},   {SDLK_F10, 68},
    {SDLK_F11, 133},
};

// The keypad's cursor keys, which it is while Num Lock is off (Shift turns
// it the other way). With Num Lock on its digits come as text.
const extkey keypad[] = {
    {SDLK_KP_8, 72}, {SDLK_KP_2, 80}, {SDLK_KP_4, 75}, {SDLK_KP_6, 77}, {SDLK_KP_9, 73},
    {SDLK_KP_3, 81}, {SDLK_KP_7, 71}, {SDLK_KP_1, 79}, {SDLK_KP_0, 82}, {SDLK_KP_PERIOD, 83},
};

int scan_of(const extkey* table, int count, SDL_Keycode k) {
    for (int i = 0; i < count; ++i)
        if (table[i].key == k) return table[i].scan;
    return 0;
}

desk_action key_down(const SDL_KeyboardEvent& e) {
    SDL_Keycode k = e.keysym.sym;
    int mod = e.keysym.mod;
    bool enter = k == SDLK_RETURN || k == SDLK_KP_ENTER;

    // The desktop's own keys never reach the program.
    if (k == SDLK_F12) return e.repeat ? ACT_NONE : ACT_SHOT;
    if (enter && (mod & KMOD_ALT)) return e.repeat ? ACT_NONE : ACT_FULLSCREEN;

    if (int ext = scan_of(extended, int(std::size(extended)), k)) {
        kb_push(0, ext);
    } else if (int pad = scan_of(keypad, int(std::size(keypad)), k)) {
        bool cursor = ((mod & KMOD_NUM) != 0) == ((mod & KMOD_SHIFT) != 0);
        if (cursor) kb_push(0, pad);
    } else if (enter) {
        kb_push(13, 28);
    } else if (k == SDLK_ESCAPE) {
        kb_push(27, 1);
    } else if (k == SDLK_BACKSPACE) {
        kb_push(8, 14);
    } else if (k == SDLK_TAB) {
        if (mod & KMOD_SHIFT) kb_push(0, 15);
        else kb_push(9, 15);
    } else if ((mod & KMOD_CTRL) && k >= SDLK_a && k <= SDLK_z) {
        kb_push(int(k - SDLK_a) + 1, 0);
    }
    return ACT_NONE;
}

}  // namespace

desk_action key_event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return ACT_CLOSE;
        case SDL_KEYDOWN:
            return key_down(e.key);
        case SDL_TEXTINPUT:
            // Only the ASCII characters the BIOS can deliver; other bytes are
            // parts of characters it has no code for.
            for (const char* c = e.text.text; *c; ++c)
                if (*c >= 32 && *c <= 126) kb_push(*c, 0);
            return ACT_NONE;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    return ACT_CLOSE;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                    return ACT_REDRAW;
                default:
                    return ACT_NONE;
            }
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            return ACT_REDRAW;
        default:
            return ACT_NONE;
    }
}
