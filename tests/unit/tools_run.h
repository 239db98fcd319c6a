// Running a tool's main function in the test process, with its output.
#pragma once

#include "support/run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct tool_result {
    int code;
    std::string out, err;
};

inline tool_result run_tool(int (*main_fn)(int, char**), std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int code = -1;
    run_result r = run([&] { code = main_fn(int(args.size()), argv.data()); });
    EXPECT_EQ(r.how, stop::returned) << "a tool returns from its main function";
    return tool_result{code, r.out, r.err};
}
