// The test registry: see test_registry.h.
#include "test_registry.h"

#include "platform/platform.h"
#include "platform/testing.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

std::wstring wide(const std::string& s) {
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0);
    std::wstring w(size_t(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), w.data(), n);
    return w;
}

// One key per process id, so test processes running side by side never share values, for example
// process 4242 uses "Software\vexm-tests\4242".
std::string root() { return "Software\\vexm-tests\\" + std::to_string(GetCurrentProcessId()); }

void set(int view, const std::string& key, const std::string& name, DWORD type, const void* data, DWORD size) {
    // Each view has its own subkey, "32" or "64", under the root; missing keys on the way are
    // created.
    std::wstring where = wide(root() + (view == REG_32 ? "\\32\\" : "\\64\\") + key);
    HKEY k;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, where.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr),
              ERROR_SUCCESS)
        << key;
    EXPECT_EQ(RegSetValueExW(k, wide(name).c_str(), 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS)
        << key << " " << name;
    RegCloseKey(k);
}

}  // namespace

void test_registry_start() {
    // Clears anything left by an earlier process that had the same id, so the new root starts
    // empty.
    RegDeleteTreeW(HKEY_CURRENT_USER, wide(root()).c_str());
    HKEY k;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, wide(root()).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(k);
    // The host is pointed at the root only once the root exists.
    registry_under(root().c_str());
}

void test_registry_text(int view, const std::string& key, const std::string& name, const std::string& value,
                        bool expand) {
    std::wstring v = wide(value);
    set(view, key, name, expand ? REG_EXPAND_SZ : REG_SZ, v.c_str(), DWORD((v.size() + 1) * sizeof(wchar_t)));
}

void test_registry_number(int view, const std::string& key, const std::string& name, unsigned value) {
    // Copied into a DWORD so the value written is exactly 4 bytes, as REG_DWORD needs.
    DWORD v = value;
    set(view, key, name, REG_DWORD, &v, sizeof v);
}

void test_registry_end() {
    // The host stops reading the test root before that root is deleted.
    registry_under(nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, wide(root()).c_str());
    // The parent goes too once no test process keeps a key in it.
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\vexm-tests");
}
