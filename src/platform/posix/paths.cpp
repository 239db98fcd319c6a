#include "platform/posix/paths.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

std::string ascii_lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

namespace {

bool entry_exists(const std::string& p) {
    struct stat st;
    return lstat(p.c_str(), &st) == 0;
}

// The entry of `dir` named `part` ignoring case, or "" if none.
std::string match_ignoring_case(const std::string& dir, const std::string& part) {
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return "";
    std::string want = ascii_lower(part), best;
    bool found = false;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (ascii_lower(name) != want) continue;
        if (!found || name < best) best = name;
        found = true;
    }
    closedir(d);
    return best;
}

}  // namespace

std::string host_path(const char* path) {
    std::string p = path ? path : "";
    if (p.empty()) return "";
    std::vector<std::string> parts;
    std::string cur;
    bool absolute = !p.empty() && (p[0] == '/' || p[0] == '\\');
    for (char c : p) {
        if (c == '/' || c == '\\') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);

    std::string out = absolute ? "/" : "";
    for (const std::string& part : parts) {
        std::string cand = out + part;
        if (part != "." && part != ".." && !entry_exists(cand)) {
            std::string m = match_ignoring_case(out, part);
            if (!m.empty()) cand = out + m;
        }
        out = cand + "/";
    }
    if (out.size() > 1 && out.back() == '/') out.pop_back();
    if (out.empty()) out = ".";
    return out;
}
