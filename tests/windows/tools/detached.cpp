// Starts a program as a double-click in the file manager does: no console
// and no standard handles. Waits for it and ends with its exit code.
//   detached PROGRAM   (started in the current folder)
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: detached PROGRAM\n");
        return 2;
    }
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;   // all three null
    PROCESS_INFORMATION pi{};
    std::wstring line = L"\"" + std::wstring(argv[1]) + L"\"";
    if (!CreateProcessW(argv[1], line.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr, &si, &pi)) {
        std::fprintf(stderr, "detached: cannot start the program (error %lu)\n", GetLastError());
        return 2;
    }
    CloseHandle(pi.hThread);
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 2;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    return int(code);
}
