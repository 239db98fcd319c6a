// DOS find first / find next, the same on every host: the host gives the
// folder's regular, not hidden files; the names are matched by DOS
// wildcards ignoring case, and kept in the order of their names compared
// ignoring case, then by their bytes; with `most`, only the first `most` in
// that order, chosen as the folder is read.
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/wildcard.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> found;  // the last search's names, in order

bool before(const std::string& a, const std::string& b) {
    for (size_t k = 0; k < a.size() && k < b.size(); ++k) {
        unsigned char x = uint8_t(ascii_lower(a[k])), y = uint8_t(ascii_lower(b[k]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

struct search {
    const char* pattern;
    int most;
};

void keep(const char* name, void* ctx) {
    const auto* s = static_cast<const search*>(ctx);
    if (!wild_match(s->pattern, name)) return;
    if (s->most <= 0 || int(found.size()) < s->most) {
        found.emplace_back(name);
        if (s->most > 0) std::push_heap(found.begin(), found.end(), before);
    } else if (before(name, found.front())) {
        // Full: the new name takes the place of the last one kept, so that
        // the first `most` in order stay, whatever the folder holds.
        std::pop_heap(found.begin(), found.end(), before);
        found.back() = name;
        std::push_heap(found.begin(), found.end(), before);
    }
}

int deliver(ffblk* f) {
    if (f->ff_index < 0 || f->ff_index >= int(found.size())) {
        std::vector<std::string>().swap(found);  // the search is over: its memory goes back
        return -1;
    }
    const std::string& n = found[size_t(f->ff_index)];
    size_t len = std::min(n.size(), sizeof f->ff_name - 1);
    std::memcpy(f->ff_name, n.data(), len);
    f->ff_name[len] = 0;
    return 0;
}

}  // namespace

int f_findfirst(const char* mask, ffblk* f, int most) {
    std::vector<std::string>().swap(found);
    f->ff_index = 0;
    f->ff_name[0] = 0;
    std::string m = mask ? mask : "";
    size_t cut = m.find_last_of("/\\");
    std::string dir = cut == std::string::npos ? "" : m.substr(0, cut + 1);
    std::string pattern = cut == std::string::npos ? m : m.substr(cut + 1);
    search s{pattern.c_str(), most};
    if (host_eachfile(dir, keep, &s) < 0) {
        std::vector<std::string>().swap(found);
        return -2;
    }
    if (most > 0) std::sort_heap(found.begin(), found.end(), before);
    else std::sort(found.begin(), found.end(), before);
    return deliver(f);
}

int f_findnext(ffblk* f) {
    ++f->ff_index;
    return deliver(f);
}
