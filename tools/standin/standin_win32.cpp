// The Windows stand-in for the game: prints the command tail it was started
// with (its command line after the program name, exactly as Windows passed
// it, quotes included) and appends it, one line a start, to tail.log beside
// itself. Ends with exit code 7 when its tail holds "EXIT7", else 0.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const std::wstring& w) {
    if (w.empty()) return "";
    int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

// The command line after the program name, which Windows programs take as
// running to the first blank outside quotes.
std::wstring tail_of(const wchar_t* line) {
    bool quoted = false;
    const wchar_t* p = line;
    for (; *p; ++p) {
        if (*p == L'"') quoted = !quoted;
        else if (!quoted && (*p == L' ' || *p == L'\t')) break;
    }
    return p;
}

}  // namespace

int main() {
    std::string tail = utf8(tail_of(GetCommandLineW()));
    std::printf("DUKE3D stand-in started with the command tail \"%s\"\n", tail.c_str());

    wchar_t self[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring dir = L".";
    if (n > 0 && n < MAX_PATH) {
        std::wstring p(self, n);
        dir = p.substr(0, p.find_last_of(L"\\/"));
    }
    FILE* f = _wfopen((dir + L"\\tail.log").c_str(), L"ab");
    if (!f) return 1;
    std::fprintf(f, "[%s]\n", tail.c_str());
    std::fclose(f);
    return tail.find("EXIT7") != std::string::npos ? 7 : 0;
}
