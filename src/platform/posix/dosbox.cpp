/*
 * Recognises DOS programs, checks that a program name and its arguments are plain DOS 8.3 names,
 * finds a dosbox executable along a PATH value, and builds the DOSBox argument list that runs the
 * program in the current folder. dosbox_command passes each word through dos_plain_name, which
 * uses name_char and device_name, before the word joins the command line; printable escapes text
 * for messages.
 */
#include "platform/posix/dosbox.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

bool dos_program(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t head[64] = {};
    size_t n = std::fread(head, 1, sizeof head, f);
    // Both MZ and ZM count as the signature; a file shorter than 64 bytes is judged by this alone.
    bool dos = n >= 2 && ((head[0] == 'M' && head[1] == 'Z') || (head[0] == 'Z' && head[1] == 'M'));
    if (dos && n == sizeof head) {
        // A Windows program keeps a DOS stub in front of its "PE" header;
        // DOSBox would only run the stub.
        long at = long(head[60] | (head[61] << 8) | (head[62] << 16) | (uint32_t(head[63]) << 24));
        uint8_t sig[4] = {};
        if (at > 0 && std::fseek(f, at, SEEK_SET) == 0 && std::fread(sig, 1, 4, f) == 4 &&
            std::memcmp(sig, "PE\0\0", 4) == 0)
            dos = false;
    }
    std::fclose(f);
    return dos;
}

namespace {

bool name_char(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    // The zero test is needed because strchr finds the string's own terminator when asked for
    // zero.
    return c != 0 && std::strchr("!#$&'()-@^_`{}~", c) != nullptr;
}

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

bool device_name(const std::string& base) {
    static const char* const devices[] = {"CON", "PRN", "AUX", "NUL", "CLOCK$", "COM1", "COM2", "COM3",
                                          "COM4", "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1",
                                          "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    std::string b = upper(base);
    for (const char* d : devices)
        if (b == d) return true;
    return false;
}

}  // namespace

bool dos_plain_name(const std::string& word) {
    size_t point = word.find('.');
    std::string base = word.substr(0, point);
    std::string ext = point == std::string::npos ? "" : word.substr(point + 1);
    // GAME.EXE splits into GAME and EXE; FOO. has an empty extension and fails, while a word with
    // no point has no extension at all.
    if (base.empty() || base.size() > 8) return false;
    if (point != std::string::npos && (ext.empty() || ext.size() > 3)) return false;
    for (char c : base + ext)
        if (!name_char(c)) return false;  // a second point fails here too
    // Only the base is compared, so NUL.TXT is refused as well as NUL.
    return !device_name(base);
}

std::string dosbox_find(const char* path_list) {
    if (!path_list) return "";
    std::string list = path_list;
    size_t start = 0;
    // The <= lets an empty folder after a trailing colon be seen and skipped; for "/usr/bin:/bin",
    // /usr/bin/dosbox is tried before /bin/dosbox, and the first executable regular file wins.
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::string dir = list.substr(start, end - start);
        start = end + 1;
        if (dir.empty() || dir[0] != '/') continue;
        std::string cand = dir + (dir.back() == '/' ? "" : "/") + "dosbox";
        struct stat st;
        if (stat(cand.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(cand.c_str(), X_OK) == 0)
            return cand;
    }
    return "";
}

int dosbox_command(const std::string& prog, const char* const* argv, std::vector<std::string>* out) {
    if (!dos_plain_name(prog)) return 0;
    std::string line = prog;
    // A null argv[0] means there are no arguments; the returned index counts from argv, so 2 names
    // argv[2].
    for (int i = 1; argv[0] && argv[i]; ++i) {
        if (!dos_plain_name(argv[i])) return i;
        line += std::string(" ") + argv[i];
    }
    // Mounting "." keeps the host's path out of every DOS command; without
    // -conf DOSBox reads dosbox.conf here or the player's own settings. The
    // last command ends DOSBox when the game ends.
    *out = {"dosbox", "-c", "mount c .", "-c", "c:", "-c", line, "-c", "exit"};
    return -1;
}

std::string printable(const std::string& text) {
    std::string s;
    for (unsigned char c : text) {
        if (c < 0x20 || c >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            s += hex;
        } else {
            if (c == '"' || c == '\\') s += '\\';
            s += char(c);
        }
    }
    return s;
}
