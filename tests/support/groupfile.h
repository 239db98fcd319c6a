// Group files (vexm.kgf) built byte by byte for tests and fuzz inputs,
// written here from the format rather than by the program's own writer, so
// that any name or length can be put in, sound or not.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace grp {

struct entry {
    entry(std::string n, std::string d, std::optional<int32_t> len = {})
        : name(std::move(n)), data(std::move(d)), length(len) {}
    std::string name;                // up to 12 bytes, any bytes
    std::string data;
    std::optional<int32_t> length;   // written instead of the data's size
};

// The 16 header bytes: the name padded with '#' to 12 bytes, then the length
// (4 bytes, little-endian).
std::string header(const std::string& name, int32_t length);
std::string bytes(const entry& e);
std::string file(const std::vector<entry>& entries);

// Text that names an entry: what every entry built here holds.
std::string data_of(const std::string& name);
// Entries of these names, each holding data_of(its name).
std::vector<entry> named(const std::vector<std::string>& names);
std::string named_file(const std::vector<std::string>& names);

// The names of the entries an install takes, in the order the episode ships
// them, from the program's own lists: the leading names of the episode file
// list (the maps, the music, the first tile files), then both script sets.
const std::vector<std::string>& episode_names();
// The episode as a list of entries, and as a whole group file.
std::vector<entry> episode();
std::string episode_file();

}  // namespace grp
