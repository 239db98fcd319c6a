#include "platform/host.h"
#include "platform/win32/console.h"
#include "platform/win32/win32.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <string>

namespace {

bool captured = false;
int capture_fd = -1;
long long shown = 0;  // bytes of the kept messages already shown

bool usable(HANDLE h) { return h && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN; }

void show_at_exit() { console_show_pending(); }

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
        // Standard output and error both go to one temporary file, deleted
        // when the program ends, that the message boxes are read from.
        wchar_t dir[MAX_PATH + 1], name[MAX_PATH + 1];
        if (!GetTempPathW(MAX_PATH + 1, dir) || !GetTempFileNameW(dir, L"vxm", 0, name)) return;
        HANDLE h = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (h == INVALID_HANDLE_VALUE) return;
        capture_fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_BINARY);
        if (capture_fd < 0) {
            CloseHandle(h);
            return;
        }
        _dup2(capture_fd, 1);
        _dup2(capture_fd, 2);
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        captured = true;
        std::atexit(show_at_exit);
    }

    // The text screen is cleared with terminal escapes, as on other hosts.
    static void enable_escapes() {
        HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
        DWORD mode;
        if (GetConsoleMode(out, &mode)) SetConsoleMode(out, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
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
    long long end = _lseeki64(capture_fd, 0, SEEK_END);
    if (end <= shown || _lseeki64(capture_fd, shown, SEEK_SET) != shown) return;
    std::string text(size_t(end - shown), '\0');
    int n = _read(capture_fd, text.data(), unsigned(text.size()));
    _lseeki64(capture_fd, 0, SEEK_END);
    shown = end;
    if (n <= 0) return;
    text.resize(size_t(n));
    // The text screen's line ends and blank lines mean nothing in a box.
    std::string clean;
    for (char c : text)
        if (c != '\r') clean += c;
    size_t first = clean.find_first_not_of(" \n\t"), last = clean.find_last_not_of(" \n\t");
    if (first == std::string::npos) return;
    std::wstring message = widen(clean.substr(first, last - first + 1));
    MessageBoxW(nullptr, message.c_str(), L"VEXMOOR", MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}
