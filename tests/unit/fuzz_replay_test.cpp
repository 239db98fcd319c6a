// Replays every input the fuzzers once found a fault with, and the seeds,
// each as a test case of its own named after its target, its folder and its
// file; and inputs built here, for the targets to check on whole files.
#include "../fuzz/fuzz.h"
#include "support/artfile.h"
#include "support/groupfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct kept_input {
    const fuzz_target* target;
    std::string kind;   // "seeds" or "regress"
    fs::path file;
};

void PrintTo(const kept_input& in, std::ostream* os) { *os << in.file.string(); }

std::vector<kept_input> kept_inputs() {
    std::vector<kept_input> v;
    for (int t = 0; t < fuzz_target_count; ++t)
        for (const char* kind : {"seeds", "regress"}) {
            fs::path dir = fs::path(VEXM_FUZZ_DIR) / kind / fuzz_targets[t].name;
            if (!fs::is_directory(dir)) continue;
            std::vector<fs::path> files;
            for (const auto& e : fs::directory_iterator(dir))
                if (e.is_regular_file()) files.push_back(e.path());
            std::sort(files.begin(), files.end());
            for (const fs::path& f : files) v.push_back({&fuzz_targets[t], kind, f});
        }
    return v;
}

// A test name: letters, digits and "_" only.
std::string test_name(const testing::TestParamInfo<kept_input>& info) {
    std::string n = std::string(info.param.target->name) + "_" + info.param.kind + "_" + info.param.file.filename().string();
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

// Runs a target on one input; a broken invariant fails the test.
void replay(const fuzz_target& target, const std::string& input) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    fuzz_on_failure([](const std::string& message) { throw std::runtime_error(message); });
    try {
        target.run(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    } catch (const std::runtime_error& e) {
        ADD_FAILURE() << e.what();
    }
    fuzz_on_failure(nullptr);
    ASSERT_EQ(chdir(cwd), 0);
}

class FuzzReplay : public testing::TestWithParam<kept_input> {};

TEST_P(FuzzReplay, KeepsItsInvariant) {
#ifdef _WIN32
    if (std::string(GetParam().target->name) == "listing")
        GTEST_SKIP() << "the listing target's folder is a POSIX one: names of any bytes but \"/\", and those that "
                        "begin with \".\" hidden (Windows hides by attribute; windows_files_test.cpp has its cases)";
#endif
    std::ifstream f(GetParam().file, std::ios::binary);
    replay(*GetParam().target, std::string(std::istreambuf_iterator<char>(f), {}));
}

INSTANTIATE_TEST_SUITE_P(Kept, FuzzReplay, testing::ValuesIn(kept_inputs()), test_name);

const fuzz_target& target(const char* name) {
    for (int t = 0; t < fuzz_target_count; ++t)
        if (std::string(fuzz_targets[t].name) == name) return fuzz_targets[t];
    throw std::invalid_argument(name);
}

TEST(FuzzBuilt, WholeEpisodeGroupFile) {
    replay(target("group"), grp::episode_file());
    auto cut = grp::episode();
    cut[5].length = 1 << 20;   // the sixth entry's data runs past the end
    replay(target("group"), grp::file(cut));
}

TEST(FuzzBuilt, ArtFiles) {
    replay(target("art"), art_file({art_record(320, 200, 10, 0), art_record(320, 200, 11, 1), art_record(310, 200, 12, 2)}));
    replay(target("art"), art_file({art_record(1, 1, 10, 70), art_record(321, 1, 11, 1), art_record(311, 1, 12, 2)}));
}

}  // namespace
