// A registry of a test's own in the Windows build: values written under
// HKEY_CURRENT_USER\Software\vexm-tests\<process>, which the host then reads
// in place of HKEY_LOCAL_MACHINE's (registry_under in platform/testing.h).
#pragma once

#include <string>

// An empty registry of this process's own; the host reads from it from now on.
void test_registry_start();
// A value under `key` in the 64-bit or the 32-bit view (REG_64, REG_32):
// text (REG_SZ, or REG_EXPAND_SZ), or a number (REG_DWORD).
void test_registry_text(int view, const std::string& key, const std::string& name, const std::string& value,
                        bool expand = false);
void test_registry_number(int view, const std::string& key, const std::string& name, unsigned value);
// Deletes it all; the host reads the machine's registry again.
void test_registry_end();
