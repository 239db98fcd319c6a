#include "toolkit.h"

#include "shell/launch.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

bool read_bytes(const std::string& path, std::string* out, std::string* error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    out->clear();
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) *error = "cannot read " + path;
    return ok;
}

bool write_replacing(const std::string& path,
                     const std::function<bool(const std::string& temp, std::string* error)>& make,
                     std::string* error) {
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string pattern = dir + "." + base_name(path) + ".XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back(0);
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        *error = "cannot write in the folder of " + path + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; give it the mode a new file gets.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    std::string t = temp.data();
    bool ok = make(t, error);
    if (ok && std::rename(t.c_str(), path.c_str()) != 0) {
        *error = "cannot put " + path + " in place: " + std::strerror(errno);
        ok = false;
    }
    if (!ok) std::remove(t.c_str());
    return ok;
}

bool write_bytes(const std::string& path, const std::string& bytes, std::string* error) {
    return write_replacing(
        path,
        [&](const std::string& temp, std::string* err) {
            FILE* f = std::fopen(temp.c_str(), "wb");
            bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
            if (f && std::fclose(f) != 0) ok = false;
            if (!ok) *err = "cannot write " + path + ": " + std::strerror(errno);
            return ok;
        },
        error);
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::string base_name(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string quoted(const std::string& text) { return "\"" + printable(text) + "\""; }

bool wants_help(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) return true;
    return false;
}
