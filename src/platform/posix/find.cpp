// DOS find first / find next over a host folder.
#include "platform/platform.h"
#include "platform/hooks.h"
#include "platform/posix/paths.h"
#include "platform/wildcard.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> found;  // the last search's names, in order

// Names in the order of their lower-case forms, then of their bytes.
bool before(const std::string& a, const std::string& b) { return name_order(a.c_str(), b.c_str()) < 0; }

int deliver(ffblk* f) {
    if (f->ff_index < 0 || f->ff_index >= int(found.size())) {
        // The search is over: its memory goes back.
        std::vector<std::string>().swap(found);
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
    std::string pat = cut == std::string::npos ? m : m.substr(cut + 1);
    std::string host = dir.empty() ? "." : host_path(dir.c_str());
    if (host == "") host = "/";
    DIR* d = opendir(host.c_str());
    if (!d) return -2;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;  // hidden, and the . and .. entries
        if (!wild_match(pat.c_str(), e->d_name)) continue;
        // The entry's type as the folder gives it; links and file systems
        // that do not tell are asked.
        if (e->d_type != DT_REG) {
            std::string full = host;
            full.append("/").append(e->d_name);
            if (!host_regular(full)) continue;
        }
        if (most <= 0 || int(found.size()) < most) {
            found.emplace_back(e->d_name);
            if (most > 0) std::push_heap(found.begin(), found.end(), before);
        } else if (name_order(e->d_name, found.front().c_str()) < 0) {
            // Full: the new name takes the place of the last one kept, so
            // that the first `most` in order stay, whatever the folder holds.
            std::pop_heap(found.begin(), found.end(), before);
            found.back() = e->d_name;
            std::push_heap(found.begin(), found.end(), before);
        }
    }
    closedir(d);
    if (most > 0) std::sort_heap(found.begin(), found.end(), before);
    else std::sort(found.begin(), found.end(), before);
    return deliver(f);
}

int f_findnext(ffblk* f) {
    ++f->ff_index;
    return deliver(f);
}

int f_eachof(const char* dir, const char* const names[], int n, void (*fn)(const char* name, void* ctx),
             void* ctx) {
    if (hook_fault(OP_LIST)) return -1;
    return path_each_of(dir && *dir ? host_path(dir) : "", names, n, fn, ctx);
}
