// Starting another program on Windows. A running program cannot give its
// place to another as DOS's exec did: the program is started as a child,
// this one waits for it unseen and ends with its exit code.
#include "platform/host.h"
#include "platform/win32/console.h"
#include "platform/win32/launch.h"
#include "platform/win32/win32.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

std::wstring quote_argument(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
    // The rules Windows programs parse their command line by: backslashes are
    // literal except before a quote, where they are doubled and the quote
    // escaped; the whole argument goes between quotes.
    std::wstring out = L"\"";
    size_t slashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        if (c == L'"') out.append(slashes * 2 + 1, L'\\');
        else out.append(slashes, L'\\');
        slashes = 0;
        out += c;
    }
    out.append(slashes * 2, L'\\');
    out += L'"';
    return out;
}

void host_exec(const char* path, const char* const* argv) {
    std::wstring app = host_wpath(path).empty() ? L"" : host_plainpath(path);
    std::wstring line;
    for (const char* const* a = argv; *a; ++a) {
        if (!line.empty()) line += L' ';
        line += quote_argument(widen(*a));
    }
    STARTUPINFOW si{};
    si.cb = sizeof si;
    DWORD flags = 0;
    BOOL inherit = FALSE;
    if (console_captured()) {
        // No console: a console program started now would open a window of
        // its own, and its output would land among this program's messages.
        flags |= CREATE_NO_WINDOW;
    } else {
        // The game writes where this program writes.
        HANDLE std[3] = {GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE), GetStdHandle(STD_ERROR_HANDLE)};
        for (HANDLE h : std)
            if (h && h != INVALID_HANDLE_VALUE) SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = std[0];
        si.hStdOutput = std[1];
        si.hStdError = std[2];
        inherit = TRUE;
    }
    PROCESS_INFORMATION pi{};
    std::fflush(nullptr);
    if (!CreateProcessW(app.c_str(), line.data(), nullptr, nullptr, inherit, flags, nullptr, nullptr, &si, &pi)) {
        errno_from_windows();
        return;
    }
    CloseHandle(pi.hThread);
    // This program cannot give its place to the game: it waits, unseen, and
    // ends with the game's exit code.
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    if (!GetExitCodeProcess(pi.hProcess, &code)) code = 0;
    CloseHandle(pi.hProcess);
    std::exit(int(code));
}

bool host_runnable(const char* path) {
    if (windows_program(host_wpath(path))) return true;
    errno = ENOEXEC;
    return false;
}
