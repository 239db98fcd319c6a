// The program's arguments on Windows, from the wide-character command line
// as UTF-8: main's own come in the ANSI code page, where a name outside it
// ("Spät Ω") arrives as question marks.
#include "platform/platform.h"
#include "platform/win32/win32.h"

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> words;
std::vector<char*> pointers;
}  // namespace

void prog_args(int* argc, char*** argv) {
    int n = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &n);
    if (!wide) return;   // main's own arguments stay
    words.clear();
    for (int i = 0; i < n; ++i) words.push_back(narrow(wide[i]));
    LocalFree(wide);
    pointers.clear();
    for (std::string& w : words) pointers.push_back(w.data());
    pointers.push_back(nullptr);
    *argc = n;
    *argv = pointers.data();
}
