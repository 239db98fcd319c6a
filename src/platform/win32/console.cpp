// Where the program's messages go on Windows (see console.h).
#include "platform/host.h"
#include "platform/win32/console.h"
#include "platform/win32/win32.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool captured = false;
std::wstring kept;    // the file the messages are kept in
long long shown = 0;  // bytes of it already shown

bool usable(HANDLE h) { return h && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN; }

void show_at_exit() {
    console_show_pending();
    // The file goes with the program.
    std::fflush(nullptr);
    std::fclose(stdout);
    std::fclose(stderr);
    _wremove(kept.c_str());
}

// The text screen is cleared with terminal escapes, as on other hosts.
void enable_escapes() {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode;
    if (GetConsoleMode(out, &mode)) SetConsoleMode(out, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

// Decides where messages go, before anything is written.
struct setup {
    setup() {
        if (usable(GetStdHandle(STD_OUTPUT_HANDLE)) || usable(GetStdHandle(STD_ERROR_HANDLE))) {
            enable_escapes();
            return;
        }
        if (AttachConsole(ATTACH_PARENT_PROCESS)) {
            std::freopen("CONOUT$", "w", stdout);
            std::freopen("CONOUT$", "w", stderr);
            std::freopen("CONIN$", "r", stdin);
            enable_escapes();
            return;
        }
        // No console: standard output and error both go, unbuffered and in
        // order, to the end of one temporary file that the message boxes are
        // read from. A windowed program's streams have no file that freopen
        // could replace, so each is given a stream of the file in its place
        // (the way the runtime's makers show for windowed programs).
        wchar_t dir[MAX_PATH + 1], name[MAX_PATH + 1];
        if (!GetTempPathW(MAX_PATH + 1, dir) || !GetTempFileNameW(dir, L"vxm", 0, name)) return;
        FILE* out = _wfopen(name, L"ab");
        FILE* err = _wfopen(name, L"ab");
        if (!out || !err) return;
        *stdout = *out;
        *stderr = *err;
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        std::setvbuf(stderr, nullptr, _IONBF, 0);
        kept = name;
        captured = true;
        std::atexit(show_at_exit);
    }
} at_start;

}  // namespace

bool console_input() {
    DWORD mode;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

bool console_captured() { return captured; }

bool host_shows_messages() { return captured; }

void console_show_pending() {
    if (!captured) return;
    std::fflush(stdout);
    std::fflush(stderr);
    FILE* f = _wfopen(kept.c_str(), L"rb");
    if (!f) return;
    std::string text;
    if (_fseeki64(f, shown, SEEK_SET) == 0) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    }
    std::fclose(f);
    shown += (long long)text.size();
    // The text screen's line ends and blank lines mean nothing in a box.
    std::string clean;
    for (char c : text)
        if (c != '\r') clean += c;
    size_t first = clean.find_first_not_of(" \n\t"), last = clean.find_last_not_of(" \n\t");
    if (first == std::string::npos) return;
    std::wstring message = widen(clean.substr(first, last - first + 1));
    MessageBoxW(nullptr, message.c_str(), L"VEXMOOR", MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}
