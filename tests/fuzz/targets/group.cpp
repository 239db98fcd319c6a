// Group extraction from any vexm.kgf into an empty folder. Afterwards the
// folder holds nothing but files with plain names, and nothing exists
// anywhere else: the folders are nested deep enough that a name climbing out
// with ".." (at most four times in 12 characters) would still land inside
// the work folder, where it is seen.
#include "fuzz.h"

#include "install/group.h"
#include "install/install.h"
#include "state/state.h"

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

int fuzz_group(const uint8_t* data, size_t size) {
    fuzz_begin();
    fs::create_directories("a/b/c/d/out");
    fs::current_path("a/b/c/d");
    fuzz_write("vexm.kgf", data, size);
    std::strcpy(dukedir, "out");
    fuzz_run([] { extract(GROUPENTRIES, "", "out"); });

    fs::path here = fs::current_path();
    fs::path work = here.parent_path().parent_path().parent_path().parent_path();
    for (const auto& e : fs::recursive_directory_iterator(work)) {
        fs::path rel = e.path().lexically_relative(here);
        std::string r = rel.generic_string();
        if (r == "vexm.kgf" || r == "out") continue;
        if (e.is_directory() && here.string().rfind(e.path().string(), 0) == 0) continue;  // a, a/b, ...
        if (r.rfind("out/", 0) == 0 && e.is_regular_file() && !e.is_symlink() &&
            grp_plain_name(rel.filename().c_str()))
            continue;
        __builtin_trap();  // something written outside, or under a refused name
    }
    return 0;
}
