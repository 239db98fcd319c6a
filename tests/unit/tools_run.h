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

// One file for a tool's check, and its verdict: the exit code and the
// messages on standard error, in this order (none: no output there at all).
struct check_case {
    const char* what;
    std::string bytes;
    int code;
    std::vector<std::string> messages;
};

inline void expect_verdict(const tool_result& r, const check_case& c) {
    EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.err;
    size_t at = 0;
    for (const std::string& m : c.messages) {
        at = r.err.find(m, at);
        if (at == std::string::npos) {
            ADD_FAILURE() << c.what << ": no \"" << m << "\" in\n" << r.err;
            return;
        }
    }
    if (c.messages.empty()) {
        EXPECT_EQ(r.err, "") << c.what;
    }
}

inline tool_result run_tool(int (*main_fn)(int, char**), std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int code = -1;
    run_result r = run([&] { code = main_fn(int(args.size()), argv.data()); });
    EXPECT_EQ(r.how, stop::returned) << "a tool returns from its main function";
    return tool_result{code, r.out, r.err};
}
