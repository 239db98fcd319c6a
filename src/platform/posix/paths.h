// Host paths for the program's DOS-style paths.
#pragma once

#include <string>

// "\" and "/" separate parts; each part is the entry of exactly that name or
// else the first (in byte order) whose name matches it ignoring ASCII case.
// A last part that matches nothing is kept as written.
std::string host_path(const char* path);
// Lower-cases ASCII letters only.
std::string ascii_lower(std::string s);
