// Running a tool's main function in the test process, with its output.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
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
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = main_fn(int(args.size()), argv.data());
    std::fflush(stdout);
    std::fflush(stderr);
    tool_result r{code, "", ""};
    r.out = testing::internal::GetCapturedStdout();
    r.err = testing::internal::GetCapturedStderr();
    return r;
}
