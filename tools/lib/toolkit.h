// What the authoring tools share: whole files in and out, written so that a
// failure never leaves a half-written file in place, and messages.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Reads the file at `path` whole. False, with `error` set, when it cannot.
bool read_bytes(const std::string& path, std::string* out, std::string* error);
// std::fopen for a UTF-8 path on every host (on Windows through the
// wide-character API, where std::fopen takes the ANSI code page).
std::FILE* open_file(const std::string& path, const char* mode);

// Makes the file `path` by calling `make` on a temporary name in the same
// folder, then renames it into place (replacing a file of that name). When
// `make` fails, or the rename does, the temporary file is removed and an
// existing `path` is left as it was. `make` sets `error` when it fails.
bool write_replacing(const std::string& path,
                     const std::function<bool(const std::string& temp, std::string* error)>& make,
                     std::string* error);
bool write_bytes(const std::string& path, const std::string& bytes, std::string* error);

// True when both paths name one existing file (the same inode).
bool same_file(const std::string& a, const std::string& b);

// The last part of a path.
std::string base_name(const std::string& path);

// `text` fit for a message: control and non-ASCII bytes as \xNN, quotes and
// backslashes escaped, within double quotes.
std::string quoted(const std::string& text);

// True when one of the arguments after the program name is -h or --help.
bool wants_help(int argc, char** argv);
