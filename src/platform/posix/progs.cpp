// Other programs on the host: where a program file is, and whether a file is
// a DOS program.
#include "platform/platform.h"
#include "platform/posix/paths.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// A candidate counts only when it is a regular file after links and this process may execute it,
// so a directory with its execute bit set fails.
bool runnable(const std::string& p) { return host_regular(p) && access(p.c_str(), X_OK) == 0; }

// Returns the first runnable match found along PATH in order, or "" when PATH is unset or nothing
// matches.
std::string on_path(const std::string& name) {
    const char* list = std::getenv("PATH");
    if (!list) return "";
    std::string all = list;
    size_t start = 0;
    // The `<=` lets an empty entry after a trailing colon be visited; the loop ends once `start`
    // passes the size after the last entry.
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        std::string dir = all.substr(start, end - start);
        start = end + 1;
        // Empty and relative entries are skipped, so PATH never leads to the current directory.
        if (dir.empty() || dir[0] != '/') continue;
        std::string cand = dir + (dir.back() == '/' ? "" : "/") + name;
        if (runnable(cand)) return cand;
    }
    return "";
}

}  // namespace

int prog_find(const char* dir, const char* name, char* path, int size) {
    std::string n = name ? name : "";
    if (n.empty() || n.find_first_of("/\\") != std::string::npos || size <= 0) return -1;
    std::string found;
    if (dir) {
        std::string cand = host_path(((*dir ? std::string(dir) : std::string(".")) + "/" + n).c_str());
        if (runnable(cand)) found = cand;
    } else {
        found = on_path(n);
    }
    // The copy needs room for the terminator, so a 10-byte path needs `size` of at least 11.
    if (found.empty() || found.size() >= size_t(size)) return -1;
    std::memcpy(path, found.c_str(), found.size() + 1);
    return 0;
}

int prog_isdos(const char* path) {
    std::string p = host_path(path);
    if (!host_regular(p)) return 0;  // a FIFO would block the read below
    FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) return 0;
    uint8_t head[64] = {};
    size_t n = std::fread(head, 1, sizeof head, f);
    bool dos = n >= 2 && ((head[0] == 'M' && head[1] == 'Z') || (head[0] == 'Z' && head[1] == 'M'));
    // The offset at byte 60 is read only when all 64 bytes came, so a 40-byte file starting with
    // MZ stays a DOS program.
    if (dos && n == sizeof head) {
        // A Windows program keeps a DOS stub in front of its "PE" header.
        long at = long(uint32_t(le32(head + 60)));
        uint8_t sig[4] = {};
        if (at > 0 && std::fseek(f, at, SEEK_SET) == 0 && std::fread(sig, 1, 4, f) == 4 &&
            std::memcmp(sig, "PE\0\0", 4) == 0)
            dos = false;
    }
    std::fclose(f);
    return dos;
}
