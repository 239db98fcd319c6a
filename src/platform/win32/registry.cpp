// Text values under HKEY_LOCAL_MACHINE, in the registry view asked for.
#include "platform/hooks.h"
#include "platform/platform.h"
#include "platform/win32/win32.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

int host_registry(const char* key, const char* name, int view, char* value, int size) {
    if (!key || !name || size <= 0) return -1;
    REGSAM sam = KEY_QUERY_VALUE | (view == REG_32 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY);
    HKEY root = HKEY_LOCAL_MACHINE;
    std::string where = key;
    if (const char* test = hook_registry()) {
        // A test's registry: one key of the user's for each view.
        root = HKEY_CURRENT_USER;
        where = std::string(test) + (view == REG_32 ? "\\32\\" : "\\64\\") + key;
        sam = KEY_QUERY_VALUE;
    }
    HKEY k;
    if (RegOpenKeyExW(root, widen(where).c_str(), 0, sam, &k) != ERROR_SUCCESS) return -1;
    std::wstring n = widen(name);
    DWORD type = 0, bytes = 0;
    LONG r = RegQueryValueExW(k, n.c_str(), nullptr, &type, nullptr, &bytes);
    std::vector<wchar_t> text;
    if (r == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ)) {
        text.assign(bytes / sizeof(wchar_t) + 1, L'\0');
        DWORD got = DWORD(text.size() * sizeof(wchar_t));
        r = RegQueryValueExW(k, n.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &got);
    } else {
        r = ERROR_INVALID_DATA;
    }
    RegCloseKey(k);
    if (r != ERROR_SUCCESS) return -1;
    // The value may or may not end with its null.
    std::string s = narrow(std::wstring(text.data()));
    if (s.size() >= size_t(size)) return -1;
    std::memcpy(value, s.c_str(), s.size() + 1);
    return 0;
}
