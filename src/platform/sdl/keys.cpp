// Keys as the BIOS delivers them. Printable characters come from text input
// events (so the keyboard layout and Shift apply); every other key comes from
// its key-down event, which never carries text as well, so no key arrives
// twice. Held keys repeat as the BIOS repeats them.
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sdl/sdl.h"

#include <iterator>

namespace {

struct extkey {
    SDL_Keycode key;
    int scan;
};

// Keys that arrive as 0 and then their scan code.
const extkey extended[] = {
    {SDLK_UP, KEY_UP},         {SDLK_DOWN, KEY_DOWN},         {SDLK_LEFT, KEY_LEFT},
    {SDLK_RIGHT, KEY_RIGHT},   {SDLK_PAGEUP, KEY_PAGEUP},     {SDLK_PAGEDOWN, KEY_PAGEDOWN},
    {SDLK_HOME, KEY_HOME},     {SDLK_END, KEY_END},           {SDLK_INSERT, KEY_INSERT},
    {SDLK_DELETE, KEY_DELETE}, {SDLK_F1, KEY_F1},             {SDLK_F2, KEY_F1 + 1},
    {SDLK_F3, KEY_F1 + 2},     {SDLK_F4, KEY_F1 + 3},         {SDLK_F5, KEY_F1 + 4},
    {SDLK_F6, KEY_F1 + 5},     {SDLK_F7, KEY_F1 + 6},         {SDLK_F8, KEY_F1 + 7},
    {SDLK_F9, KEY_F1 + 8},     {SDLK_F10, KEY_F1 + 9},        {SDLK_F11, KEY_F11},
};

// The keypad's cursor keys, which it is while Num Lock is off (Shift turns
// it the other way). With Num Lock on its digits come as text.
const extkey keypad[] = {
    {SDLK_KP_8, KEY_UP},   {SDLK_KP_2, KEY_DOWN},     {SDLK_KP_4, KEY_LEFT}, {SDLK_KP_6, KEY_RIGHT},
    {SDLK_KP_9, KEY_PAGEUP}, {SDLK_KP_3, KEY_PAGEDOWN}, {SDLK_KP_7, KEY_HOME}, {SDLK_KP_1, KEY_END},
    {SDLK_KP_0, KEY_INSERT}, {SDLK_KP_PERIOD, KEY_DELETE},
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
        kb_push(KEY_ENTER, SCAN_ENTER);
    } else if (k == SDLK_ESCAPE) {
        kb_push(KEY_ESCAPE, SCAN_ESCAPE);
    } else if (k == SDLK_BACKSPACE) {
        kb_push(KEY_BACKSPACE, SCAN_BACKSPACE);
    } else if (k == SDLK_TAB) {
        if (mod & KMOD_SHIFT) kb_push(0, SCAN_TAB);
        else kb_push(9, SCAN_TAB);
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
