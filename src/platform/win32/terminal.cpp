// The console the program was started from, while the text screen is up.
#include "platform/host.h"
#include "platform/win32/console.h"

#include <windows.h>

#include <conio.h>
#include <cstdio>

bool host_is_terminal(int stream) {
    // A console, not a file or a pipe, and none when the messages are kept
    // for a box.
    DWORD mode;
    return !console_captured() &&
           GetConsoleMode(GetStdHandle(stream == 2 ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE), &mode) != 0;
}

bool host_output_is_terminal() {
    // A console that takes the escapes (console.cpp turned them on).
    DWORD mode;
    return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) && (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

int host_terminal_key() {
    if (console_captured()) {
        // Nobody can type: what was written is shown, and its OK is Enter.
        console_show_pending();
        return 13;
    }
    if (!console_input()) {
        unsigned char c = 13;
        if (std::fread(&c, 1, 1, stdin) != 1) c = 13;
        return c == '\n' ? 13 : c;
    }
    int c = _getch();
    if (c == 0 || c == 0xE0) {
        _getch();  // a key without a character (a cursor or function key): as Enter
        return 13;
    }
    return c == '\n' ? 13 : c;
}
