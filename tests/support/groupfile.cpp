/*
 * Turns entries into group-file bytes. header and bytes make one entry, and file concatenates
 * entries with no gap or index between them. named and episode fill each entry with data_of text.
 * episode_names builds its list once, on the first call, from the program's own name tables, and
 * then returns that same list every time.
 */
#include "support/groupfile.h"

#include "install/install.h"

#include <iterator>

namespace grp {

std::string header(const std::string& name, int32_t length) {
    std::string h = name.substr(0, 12);
    h.resize(12, '#');
    // Going through unsigned keeps a negative length's two's-complement bytes, so -1 is written as
    // FF FF FF FF. That lets tests put in lengths no sound file holds.
    uint32_t v = uint32_t(length);
    for (int k = 0; k < 4; ++k) h += char((v >> (8 * k)) & 0xFF);
    return h;
}

std::string bytes(const entry& e) { return header(e.name, e.length.value_or(int32_t(e.data.size()))) + e.data; }

std::string file(const std::vector<entry>& entries) {
    std::string f;
    for (const entry& e : entries) f += bytes(e);
    return f;
}

std::string data_of(const std::string& name) { return "data of " + name + "\n"; }

std::vector<entry> named(const std::vector<std::string>& names) {
    std::vector<entry> v;
    for (const std::string& n : names) v.emplace_back(n, data_of(n));
    return v;
}

const std::vector<std::string>& episode_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        const size_t scripts = std::size(scriptsets) * std::size(scriptsets[0]);
        // Takes leading episode file names until they and the script names make GROUPENTRIES in
        // all; when the scripts alone fill that count, none are taken.
        for (size_t k = 0; k + scripts < size_t(GROUPENTRIES); ++k) v.push_back(episodefiles[k]);
        for (const auto& set : scriptsets)
            for (const char* n : set) v.push_back(n);
        return v;
    }();
    return names;
}

std::string named_file(const std::vector<std::string>& names) { return file(named(names)); }

std::vector<entry> episode() { return named(episode_names()); }
std::string episode_file() { return file(episode()); }

}  // namespace grp
