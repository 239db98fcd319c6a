// The desktop's key translation: SDL events in, BIOS keys (and the desktop's
// own actions) out, read back as the program reads them.
#include "harness.h"
#include "platform/backend.h"
#include "platform/sdl/sdl.h"

#include <cstring>
#include <vector>

namespace {

class DesktopKeys : public Headless {};

SDL_Event keydown(SDL_Keycode key, int mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = Uint16(mod);
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event textinput(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}

SDL_Event windowevent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The bytes getch hands out for everything queued.
std::vector<int> getch_all() {
    std::vector<int> out;
    while (kb_count() > 0) {
        out.push_back(con_getch());
        if (out.back() == 0) out.push_back(con_getch());
    }
    return out;
}

// The rules of the translation, each with the case that shows it; which scan
// code each key has is the table's business, not repeated here.
TEST_F(DesktopKeys, KeysArriveAsGetchDeliversThem) {
    const int num = KMOD_NUM, shift = KMOD_LSHIFT, ctrl = KMOD_LCTRL;
    struct one {
        const char* what;
        SDL_Event e;
        std::vector<int> bytes;
    };
    const one cases[] = {
        // A held key repeats as the BIOS repeats it: each repeat is a key.
        {"held Down repeats", keydown(SDLK_DOWN, 0, true), {0, 80}},
        {"held Enter repeats", keydown(SDLK_RETURN, 0, true), {13}},
        // Shift turns Tab into an extended key.
        {"Tab", keydown(SDLK_TAB), {9}},
        {"Shift+Tab", keydown(SDLK_TAB, shift), {0, 15}},
        // Ctrl with a letter is its control code, whatever Shift says.
        {"Ctrl+A", keydown(SDLK_a, ctrl), {1}},
        {"Ctrl+Shift+Z", keydown(SDLK_z, ctrl | shift), {26}},
        // The keypad is cursor keys while Num Lock is off, Shift turning it
        // the other way; its digits otherwise come as text, not from here.
        {"keypad 8, Num Lock off", keydown(SDLK_KP_8), {0, 72}},
        {"keypad 2, Num Lock on and Shift", keydown(SDLK_KP_2, num | shift), {0, 80}},
        {"keypad 8, Num Lock on", keydown(SDLK_KP_8, num), {}},
        {"keypad 8, Shift", keydown(SDLK_KP_8, shift), {}},
        {"keypad Enter, Num Lock on", keydown(SDLK_KP_ENTER, num), {13}},
        // Printable keys come as text input: their key-down adds nothing, so
        // no key arrives twice.
        {"letter a", keydown(SDLK_a), {}},
        {"Shift+1", keydown(SDLK_1, shift), {}},
        {"space", keydown(SDLK_SPACE), {}},
        // The desktop's own keys never reach the program.
        {"F12", keydown(SDLK_F12), {}},
        {"Alt+Enter", keydown(SDLK_RETURN, KMOD_LALT), {}},
        {"Alt+keypad Enter", keydown(SDLK_KP_ENTER, KMOD_RALT), {}},
        // Text: the ASCII characters only.
        {"text", textinput("aZ~ 9"), {'a', 'Z', '~', ' ', '9'}},
        {"text beyond ASCII", textinput("\xc3\xa9x"), {'x'}},
    };
    for (const one& c : cases) {
        kb_clear();
        key_event(c.e);
        EXPECT_EQ(getch_all(), c.bytes) << c.what;
    }
}

TEST_F(DesktopKeys, DesktopActions) {
    struct one {
        const char* what;
        SDL_Event e;
        desk_action act;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const one cases[] = {
        {"F12", keydown(SDLK_F12), ACT_SHOT},
        {"F12 held", keydown(SDLK_F12, 0, true), ACT_NONE},
        {"Alt+Enter", keydown(SDLK_RETURN, KMOD_LALT), ACT_FULLSCREEN},
        {"Alt+Enter held", keydown(SDLK_RETURN, KMOD_LALT, true), ACT_NONE},
        {"window closed", windowevent(SDL_WINDOWEVENT_CLOSE), ACT_CLOSE},
        {"quit", quit, ACT_CLOSE},
        {"uncovered", windowevent(SDL_WINDOWEVENT_EXPOSED), ACT_REDRAW},
        {"resized", windowevent(SDL_WINDOWEVENT_SIZE_CHANGED), ACT_REDRAW},
        {"focus", windowevent(SDL_WINDOWEVENT_FOCUS_GAINED), ACT_NONE},
    };
    for (const one& c : cases) {
        kb_clear();
        EXPECT_EQ(key_event(c.e), c.act) << c.what;
        EXPECT_EQ(kb_count(), 0) << c.what;
    }
}

}  // namespace
