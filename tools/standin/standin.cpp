// A stand-in for the game: prints the command tail it was started with and
// appends it, one line a start, to tail.log beside itself.
#include <climits>
#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    std::string tail;
    for (int i = 1; i < argc; ++i) tail += std::string(" ") + argv[i];
    std::printf("DUKE3D stand-in started with the command tail \"%s\"\n", tail.c_str());

    char self[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir = ".";
    if (n > 0) {
        self[n] = 0;
        std::string p = self;
        dir = p.substr(0, p.rfind('/'));
    }
    FILE* f = std::fopen((dir + "/tail.log").c_str(), "a");
    if (!f) return 1;
    std::fprintf(f, "[%s]\n", tail.c_str());
    std::fclose(f);
    return 0;
}
