// install_test::snapshot for the Windows build: every entry under a folder
// with the bytes of its files, read through the wide-character API in the
// long-path form, so that a folder deeper than 260 characters is read too.
#include <windows.h>

#include <map>
#include <string>

namespace install_test {

namespace {

// Converts UTF-8 to UTF-16 in two calls: the first measures the length, the second fills the
// string; empty or unconvertible input gives an empty string.
std::wstring wide(const std::string& s) {
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0);
    std::wstring w(size_t(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), w.data(), n);
    return w;
}

// The reverse of wide, with the same measure-then-fill pattern.
std::string utf8(const std::wstring& w) {
    int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(size_t(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

// The share flags let it open a file that another handle holds for writing or deletion; a file
// that cannot be opened still gets an entry, with "<unreadable>" as its bytes.
std::string contents(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "<unreadable>";
    std::string out;
    char buf[65536];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) out.append(buf, got);
    CloseHandle(h);
    return out;
}

// Depth-first: keys are paths relative to the root with "/" between parts, for example
// "GAME/E1L1.MAP"; a folder gets "<dir>" before its entries are added.
void walk(const std::wstring& dir, const std::string& rel, std::map<std::string, std::string>* m) {
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        std::wstring name = fd.cFileName;
        // Skipping these keeps the walk from recursing into the folder itself or its parent.
        if (name == L"." || name == L"..") continue;
        std::string r = rel.empty() ? utf8(name) : rel + "/" + utf8(name);
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            (*m)[r] = "<dir>";
            walk(dir + L"\\" + name, r, m);
        } else {
            (*m)[r] = contents(dir + L"\\" + name);
        }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

}  // namespace

std::map<std::string, std::string> snapshot(const std::string& root) {
    std::map<std::string, std::string> m;
    std::wstring w = wide(root);
    for (wchar_t& c : w)
        if (c == L'/') c = L'\\';
    // "C:\tmp\x" becomes "\\?\C:\tmp\x" to lift the 260-character limit; the "\\?\" form takes
    // paths without normalising them, hence the slash replacement above.
    if (w.size() > 2 && w[1] == L':') w = L"\\\\?\\" + w;
    DWORD a = GetFileAttributesW(w.c_str());
    // A missing root, or one that is a file, gives an empty map.
    if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY)) return m;
    walk(w, "", &m);
    return m;
}

}  // namespace install_test
