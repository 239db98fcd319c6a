#include "vars/dukedir.h"

#include <algorithm>
#include <cstring>
#include <string>

const char* dukedir_unfit(const char* dir) {
    size_t len = std::strlen(dir);
    if (len == 0) return "it is empty";
    if (len >= size_t(DUKEDIR_SIZE)) return "it is longer than the host's paths can be";
    if (std::strpbrk(dir, "\n\r\x1a")) return "it holds a line break or a byte 26, which vexm.kif cannot keep";
    if (std::strcmp(dir, not_specified) == 0) return "vexm uses that name for no folder at all";
    return nullptr;
}

namespace {

// One cell for each character: ASCII in upper case where the font has a
// glyph (codes 32..95 once lower case is raised), "?" for anything else. A
// UTF-8 sequence is one character; a byte that starts none is one too.
std::string cells_of(const char* dir) {
    std::string s;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(dir); *p;) {
        unsigned char c = *p++;
        if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
        if (c < 0x80) {
            s += c >= 32 && c <= 95 ? char(c) : '?';
            continue;
        }
        int more = c >= 0xF0 && c <= 0xF4 ? 3 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xC2 && c <= 0xDF ? 1 : 0;
        for (int k = 0; k < more && (*p & 0xC0) == 0x80; ++k) ++p;
        s += '?';
    }
    return s;
}

}  // namespace

void dukedir_shown(char* out, int cells, const char* dir) {
    std::string s = cells_of(dir);
    if (cells < 8) {
        s.resize(std::min(s.size(), size_t(cells > 0 ? cells : 0)));   // no room for a middle left out
    } else if (s.size() > size_t(cells)) {
        // The end carries the folder's own name: two thirds of the room, or
        // as much as that name and its separator need.
        size_t keep = size_t(cells) - 3, head = keep / 3, tail = keep - head;
        size_t end = s.find_last_not_of("/\\");
        size_t sep = end == std::string::npos ? std::string::npos : s.find_last_of("/\\", end);
        size_t own = sep == std::string::npos ? s.size() : s.size() - sep;
        if (own > tail) {
            tail = own < keep ? own : keep;
            head = keep - tail;
        }
        s = s.substr(0, head) + "..." + s.substr(s.size() - tail);
    }
    std::memcpy(out, s.c_str(), s.size() + 1);
}
