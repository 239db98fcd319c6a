// Replays every input the fuzzers once found a fault with, and the seeds.
#include "../fuzz/fuzz.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

TEST(FuzzReplay, KeptCasesRunCleanly) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    for (int t = 0; t < fuzz_target_count; ++t) {
        for (const char* kind : {"regress", "seeds"}) {
            fs::path dir = fs::path(VEXM_FUZZ_DIR) / kind / fuzz_targets[t].name;
            if (!fs::is_directory(dir)) continue;
            for (const auto& e : fs::directory_iterator(dir)) {
                std::ifstream f(e.path(), std::ios::binary);
                std::vector<uint8_t> data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
                SCOPED_TRACE(e.path().string());
                fuzz_targets[t].run(data.data(), data.size());
            }
        }
    }
    ASSERT_EQ(chdir(cwd), 0);
}
