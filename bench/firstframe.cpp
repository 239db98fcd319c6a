// Time from a program's start to its first frame on the screen, for vexm and
// for a minimal SDL2 program, started alternately in the same display.
//
//   bench_firstframe SHIM ROUNDS DIR_A PROG_A DIR_B PROG_B
//
// Each program is started in its folder with SHIM preloaded, which reports
// the moment the first frame has been presented and ends the program there.
// vexm's first frame is the black screen of mode 13h, shown as its window
// opens; the intro starts from black and shows it on.
// Prints the median of each and the ratio A / B. Needs a display.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

int64_t now_ns() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Milliseconds from fork to the first frame, or a negative number.
double first_frame(const char* shim, const char* dir, const char* prog) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    int64_t start = now_ns();
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        close(fds[0]);
        if (chdir(dir) != 0) _exit(127);
        setenv("LD_PRELOAD", shim, 1);
        setenv("FIRSTFRAME_FD", std::to_string(fds[1]).c_str(), 1);
        execl(prog, prog, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    int64_t shown = 0;
    ssize_t n = read(fds[0], &shown, sizeof shown);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (n != sizeof shown) return -1;
    return double(shown - start) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: bench_firstframe SHIM ROUNDS DIR_A PROG_A DIR_B PROG_B\n");
        return 2;
    }
    int rounds = std::max(1, std::atoi(argv[2]));
    std::vector<double> a, b;
    for (int i = 0; i < rounds; ++i) {
        double ta = first_frame(argv[1], argv[3], argv[4]);
        double tb = first_frame(argv[1], argv[5], argv[6]);
        if (ta < 0 || tb < 0) {
            std::fprintf(stderr, "bench_firstframe: a program showed no frame\n");
            return 1;
        }
        a.push_back(ta);
        b.push_back(tb);
    }
    double ma = median(a), mb = median(b);
    std::printf("first frame: %s %.1f ms, %s %.1f ms (medians of %d), ratio %.2f  %s\n", argv[4], ma, argv[6], mb,
                rounds, ma / mb, ma / mb <= 1.2 ? "ok" : "OFF");
    return 0;
}
