// The few POSIX calls the shared unit tests make, for their Windows build
// (included ahead of every test source there). Paths are UTF-8.
#pragma once

#ifdef _WIN32
#include <cstdlib>
#include <cstring>
#include <direct.h>
#include <random>
#include <string>

// Makes a new folder from a template ending in "XXXXXX"; the template is
// filled in. Null when none could be made.
inline char* mkdtemp(char* tmpl) {
    size_t n = std::strlen(tmpl);
    if (n < 6 || std::strcmp(tmpl + n - 6, "XXXXXX") != 0) return nullptr;
    std::random_device rd;
    for (int tries = 0; tries < 100; ++tries) {
        for (size_t i = n - 6; i < n; ++i) tmpl[i] = "abcdefghijklmnopqrstuvwxyz0123456789"[rd() % 36];
        if (_mkdir(tmpl) == 0) return tmpl;
    }
    return nullptr;
}

inline int mkdir(const char* path, int) { return _mkdir(path); }

inline int setenv(const char* name, const char* value, int overwrite) {
    if (!overwrite && std::getenv(name)) return 0;
    return _putenv_s(name, value) == 0 ? 0 : -1;
}

inline int unsetenv(const char* name) { return _putenv_s(name, "") == 0 ? 0 : -1; }
#endif
