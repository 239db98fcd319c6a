#include "support/run.h"

#include <array>
#include <cstdio>
#include <vector>
#include <unistd.h>

namespace {

// Temporary files that receive the output, one pair for each level of runs
// within runs, made once and emptied for each use: a fuzz target runs the
// program many thousand times a second. A forked child makes its own.
FILE* sink(int level, int which) {
    static std::vector<std::array<FILE*, 2>> files;
    static pid_t owner = getpid();
    if (owner != getpid()) {
        files.clear();
        owner = getpid();
    }
    if (size_t(level) >= files.size()) files.resize(size_t(level) + 1, {nullptr, nullptr});
    FILE*& f = files[size_t(level)][size_t(which)];
    if (!f) f = std::tmpfile();
    if (f) {
        std::rewind(f);
        if (ftruncate(fileno(f), 0) != 0) return nullptr;
    }
    return f;
}

int depth = 0;

// One output stream sent to a temporary file for as long as this lives, or
// until its text is taken.
class capture {
public:
    capture(FILE* stream, int fd) : stream_(stream), fd_(fd) {
        std::fflush(stream_);
        file_ = sink(depth, fd == 1 ? 0 : 1);
        if (!file_) return;
        saved_ = dup(fd_);
        if (saved_ >= 0) dup2(fileno(file_), fd_);
    }
    ~capture() { restore(); }
    capture(const capture&) = delete;
    capture& operator=(const capture&) = delete;

    std::string text() {
        restore();
        std::string s;
        if (!file_) return s;
        std::rewind(file_);
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, file_)) > 0;) s.append(buf, n);
        return s;
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stream_);
        dup2(saved_, fd_);
        close(saved_);
        saved_ = -1;
    }

    FILE* stream_;
    int fd_;
    FILE* file_ = nullptr;
    int saved_ = -1;
};

}  // namespace

std::ostream& operator<<(std::ostream& os, stop s) {
    switch (s) {
        case stop::returned: return os << "returned";
        case stop::ended: return os << "ended";
        case stop::waiting: return os << "waiting for a key";
    }
    return os << "?";
}

run_result run(const std::function<void()>& fn) {
    run_result r{stop::returned, program_end{0, false, false}, "", ""};
    {
        capture out(stdout, 1), err(stderr, 2);
        struct level {
            level() { ++depth; }
            ~level() { --depth; }
        } inner;
        try {
            fn();
        } catch (const program_end& e) {
            r.how = stop::ended;
            r.end = e;
        } catch (const keys_exhausted&) {
            r.how = stop::waiting;
        }
        r.out = out.text();
        r.err = err.text();
    }
    if (!r.returned()) files_close_all();
    fault_at(0, 0);
    return r;
}
