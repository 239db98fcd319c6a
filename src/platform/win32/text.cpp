// UTF-8 names, host paths and errors on Windows.
#include "platform/win32/win32.h"

#include <cerrno>
#include <cstdio>
#include <windows.h>

// Two calls to MultiByteToWideChar, one for the length and one to fill; the length is passed
// explicitly, so no terminating null is counted, and a failed conversion (n is 0) gives an empty
// string.
std::wstring widen(const std::string& s) {
    if (s.empty()) return L"";
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0);
    std::wstring w(size_t(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), w.data(), n);
    return w;
}

// The same two-call pattern in the other direction, from UTF-16 to UTF-8; a failure also gives an
// empty string.
std::string narrow(const std::wstring& w) {
    if (w.empty()) return "";
    int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(size_t(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

// A null path is taken as empty; forward slashes become backslashes and nothing else changes.
std::wstring host_plainpath(const char* path) {
    std::wstring w = widen(path ? path : "");
    for (wchar_t& c : w)
        if (c == L'/') c = L'\\';
    return w;
}

// Callers read an empty result as a refusal: either the path was empty or it names a device.
std::wstring host_wpath(const char* path) {
    std::wstring w = host_plainpath(path);
    if (w.empty()) return w;
    // A device is refused before anything is opened.
    if (names_device(w)) return L"";
    // A path already in the long form is used as given.
    if (w.rfind(L"\\\\?\\", 0) == 0) return w;
    // The long-path form ("\\?\C:\...", "\\?\UNC\server\..."): a path
    // of any length, made full first, as Windows would read it ("." and
    // ".." resolved, from the current folder of its drive).
    DWORD n = GetFullPathNameW(w.c_str(), 0, nullptr, nullptr);
    // When the full path cannot be made, the path as written is used instead.
    if (n == 0) return w;
    std::wstring full(n, L'\0');
    n = GetFullPathNameW(w.c_str(), n, full.data(), nullptr);
    // If the second call reports a size that does not fit the buffer, the path as written is used.
    if (n == 0 || n >= full.size()) return w;
    full.resize(n);
    // For example, "C:\a\..\b" becomes "\\?\C:\b".
    if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\') return L"\\\\?\\" + full;
    // "\\server\share\x" becomes "\\?\UNC\server\share\x"; paths already under "\\?\" or "\\.\"
    // are not rewrapped.
    if (full.rfind(L"\\\\", 0) == 0 && full.rfind(L"\\\\?\\", 0) != 0 && full.rfind(L"\\\\.\\", 0) != 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    return w;
}

// Reads GetLastError, so it must run straight after the failing call; any code not listed here
// becomes EIO.
void errno_from_windows() {
    switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
            errno = ENOENT;
            break;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            errno = EEXIST;
            break;
        case ERROR_DIR_NOT_EMPTY:
            errno = ENOTEMPTY;
            break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            errno = ENOSPC;
            break;
        case ERROR_BAD_EXE_FORMAT:
        case ERROR_EXE_MACHINE_TYPE_MISMATCH:
            errno = ENOEXEC;
            break;
        case ERROR_NOT_SAME_DEVICE:
            errno = EXDEV;
            break;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            errno = EACCES;
            break;
        default:
            errno = EIO;
            break;
    }
}

// Anything that exists and is not a folder counts as a file.
bool is_file(const std::wstring& path) {
    if (path.empty()) return false;
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Reads the 64-byte header, takes the little-endian offset stored in its last four bytes, and
// looks there for "PE\0\0"; a shorter file or a non-positive offset gives false.
bool windows_program(const std::wstring& path) {
    FILE* f = _wfopen(path.c_str(), L"rb");
    if (!f) return false;
    unsigned char head[64] = {}, sig[4] = {};
    bool pe = std::fread(head, 1, sizeof head, f) == sizeof head && head[0] == 'M' && head[1] == 'Z';
    long at = long(head[60] | (head[61] << 8) | (head[62] << 16) | (unsigned(head[63]) << 24));
    pe = pe && at > 0 && std::fseek(f, at, SEEK_SET) == 0 && std::fread(sig, 1, 4, f) == 4 && sig[0] == 'P' &&
         sig[1] == 'E' && sig[2] == 0 && sig[3] == 0;
    std::fclose(f);
    return pe;
}

// Rebuilds the path one part at a time, with each part's case as it is stored on disk. Parts that
// are empty, contain wildcards or cannot be found are kept as written; a relative path is returned
// unchanged.
std::wstring on_disk(const std::wstring& path) {
    // The root ("C:\\" or "\\\\server\\share\\") stays as it is.
    size_t at = 0;
    if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\') at = 3;
    else if (path.rfind(L"\\\\", 0) == 0) {
        // "\\server\share\rest": the root ends after the separator that follows the share, and if
        // there is no such separator the whole path is the root.
        at = path.find(L'\\', 2);
        at = at == std::wstring::npos ? path.size() : path.find(L'\\', at + 1);
        at = at == std::wstring::npos ? path.size() : at + 1;
    } else return path;
    std::wstring out = path.substr(0, at);
    while (at < path.size()) {
        size_t end = path.find(L'\\', at);
        if (end == std::wstring::npos) end = path.size();
        std::wstring part = path.substr(at, end - at);
        WIN32_FIND_DATAW fd;
        HANDLE f = part.empty() || part.find_first_of(L"*?") != std::wstring::npos
                       ? INVALID_HANDLE_VALUE
                       : FindFirstFileW((out + part).c_str(), &fd);
        if (f != INVALID_HANDLE_VALUE) {
            FindClose(f);
            if (part != L"." && part != L"..") part = fd.cFileName;
        }
        out += part;
        if (end < path.size()) out += L'\\';
        at = end + 1;
    }
    return out;
}
