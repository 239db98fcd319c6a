// Group extraction from any vexm.kgf into an empty folder.
//
// Afterwards the folder holds nothing but files with plain names, and
// nothing exists anywhere else: the folders are nested deep enough that a
// name climbing out with ".." (at most four times in 12 characters) would
// still land inside the work folder, where it is seen. And what the folder
// holds agrees with a walk over the bytes of its own: when the entries asked
// for are all sound, one file for each name (ignoring case), under the name
// it first came with, holding the data of the last entry of that name; when
// any is not, nothing at all (the entries go in place only together).
#include "fuzz.h"

#include "install/group.h"
#include "install/install.h"
#include "state/state.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

struct extracted {
    std::string name, data;
};

// Lower-case name to the file the extraction should leave.
std::map<std::string, extracted> walk(const uint8_t* data, size_t size) {
    std::map<std::string, extracted> files;
    size_t pos = 0;
    int k = 0;
    for (; k < GROUPENTRIES && size - pos >= GRP_HEADER; ++k) {
        const uint8_t* h = data + pos;
        size_t n = 0;
        while (n < GRP_NAME && h[n] != '#') ++n;
        std::string name(reinterpret_cast<const char*>(h), n);
        int32_t length = int32_t(uint32_t(h[12]) | uint32_t(h[13]) << 8 | uint32_t(h[14]) << 16 | uint32_t(h[15]) << 24);
        if (name.find('\0') != std::string::npos || !grp_plain_name(name.c_str())) break;
        if (length < 0 || size - pos - GRP_HEADER < size_t(length)) break;
        std::string bytes(reinterpret_cast<const char*>(h + GRP_HEADER), size_t(length));
        auto [it, fresh] = files.try_emplace(lower(name), extracted{name, bytes});
        if (!fresh) it->second.data = bytes;
        pos += GRP_HEADER + size_t(length);
    }
    if (k < GROUPENTRIES) files.clear();
    return files;
}

}  // namespace

int fuzz_group(const uint8_t* data, size_t size) {
    fuzz_begin();
    fs::create_directories("a/b/c/d/out");
    fs::current_path("a/b/c/d");
    fuzz_write("vexm.kgf", data, size);
    std::strcpy(dukedir, "out");
    run([] { extract(GROUPENTRIES, "", "out"); });

    fs::path here = fs::current_path();
    fs::path work = here.parent_path().parent_path().parent_path().parent_path();
    for (const auto& e : fs::recursive_directory_iterator(work)) {
        fs::path rel = e.path().lexically_relative(here);
        std::string r = rel.generic_string();
        if (r == "vexm.kgf" || r == "out") continue;
        if (e.is_directory() && here.string().rfind(e.path().string(), 0) == 0) continue;  // a, a/b, ...
        // Nothing else is written outside the folder, nor under a refused name.
        FUZZ_CHECK(r.rfind("out/", 0) == 0 && e.is_regular_file() && !e.is_symlink() &&
                   grp_plain_name(rel.filename().string().c_str()));
    }

    const std::map<std::string, extracted> want = walk(data, size);
    size_t files = 0;
    for (const auto& e : fs::directory_iterator("out")) {
        ++files;
        std::string name = e.path().filename().string();
        auto it = want.find(lower(name));
        FUZZ_CHECK(it != want.end() && it->second.name == name);
        std::ifstream f(e.path(), std::ios::binary);
        FUZZ_CHECK(std::string(std::istreambuf_iterator<char>(f), {}) == it->second.data);
    }
    FUZZ_CHECK(files == want.size());
    return 0;
}
