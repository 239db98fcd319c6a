// The names Windows gives its devices. Kept apart from the other helpers
// of the host: the PNG files' fopen, which the tools use on their own,
// refuses them too.
#include "platform/win32/win32.h"

namespace {

wchar_t upper(wchar_t c) { return c >= L'a' && c <= L'z' ? wchar_t(c - L'a' + L'A') : c; }

}  // namespace

bool device_name(const std::wstring& part) {
    // Windows takes the name up to its first dot or colon, without the
    // spaces that end it: "con.txt", "NUL:" and "Com1 .map" are devices.
    size_t end = part.find_first_of(L".:");
    if (end == std::wstring::npos) end = part.size();
    while (end > 0 && part[end - 1] == L' ') --end;
    std::wstring base;
    for (size_t i = 0; i < end; ++i) base += upper(part[i]);
    static const wchar_t* const names[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$", L"CLOCK$"};
    for (const wchar_t* n : names)
        if (base == n) return true;
    // COM0..COM9 and LPT0..LPT9 (the 0 as Windows' own naming rules list it),
    // and the superscript digits Windows also takes.
    if (base.size() == 4 && (base.compare(0, 3, L"COM") == 0 || base.compare(0, 3, L"LPT") == 0)) {
        wchar_t d = base[3];
        return (d >= L'0' && d <= L'9') || d == L'\u00B9' || d == L'\u00B2' || d == L'\u00B3';
    }
    return false;
}

bool names_device(const std::wstring& path) {
    if (path.rfind(L"\\\\.\\", 0) == 0) return true;   // the device namespace
    size_t at = path.rfind(L"\\\\?\\", 0) == 0 ? 4 : 0;
    while (at <= path.size()) {
        size_t end = path.find_first_of(L"\\/", at);
        if (end == std::wstring::npos) end = path.size();
        if (device_name(path.substr(at, end - at))) return true;
        at = end + 1;
    }
    return false;
}
