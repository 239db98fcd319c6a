// The careful peer: what a program that puts an episode into a game folder
// must do at the least to survive a power cut at any moment, written plainly
// with POSIX calls, as the yardstick for the install and the uninstall.
//
// Install: save the game's files that will be replaced into the backup
// folder (as hard links, or as copies each written to a temporary name);
// write every new file to a temporary name in the game folder, starting the
// write-out as each is done; flush them all; rename them all into place;
// flush each folder once; then write the flag file and flush it.
// Uninstall: rename the saved files back, delete the files that were new,
// flush the game folder, remove the backup folder, write the flag.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace peer {

inline void must(bool ok, const char* what, const std::string& path) {
    if (!ok) {
        std::fprintf(stderr, "peer: %s %s failed\n", what, path.c_str());
        std::exit(1);
    }
}

inline void sync_dir(const std::string& dir) {
    int d = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    must(d >= 0 && fsync(d) == 0 && close(d) == 0, "fsync", dir);
}

// Writes `data` to a temporary name in `dir` and starts its write-out; the
// open handle, to be flushed later.
inline int stage(const std::string& tmp, const char* data, size_t size) {
    int h = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    must(h >= 0, "open", tmp);
    for (size_t done = 0; done < size;) {
        ssize_t n = write(h, data + done, size - done);
        must(n > 0, "write", tmp);
        done += size_t(n);
    }
    sync_file_range(h, 0, 0, SYNC_FILE_RANGE_WRITE);
    return h;
}

inline std::string slurp(const std::string& path) {
    std::string s;
    FILE* f = std::fopen(path.c_str(), "rb");
    must(f != nullptr, "read", path);
    char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
    std::fclose(f);
    return s;
}

inline void flag(const std::string& path, char value) {
    int h = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    must(h >= 0 && write(h, &value, 1) == 1 && fsync(h) == 0 && close(h) == 0, "flag", path);
}

// `payload`: name to contents of the new files; `saved`: the game's files
// they replace. With `links`, saved as hard links, else as copies.
inline void install(const std::string& game, const std::vector<std::pair<std::string, std::string>>& payload,
                    const std::vector<std::string>& saved, bool links, const std::string& flagfile) {
    std::string bu = game + "/bu";
    must(mkdir(bu.c_str(), 0777) == 0, "mkdir", bu);
    std::vector<std::pair<int, std::string>> staged;
    int n = 0;
    for (const std::string& name : saved) {
        if (links) {
            must(link((game + "/" + name).c_str(), (bu + "/" + name).c_str()) == 0, "link", name);
        } else {
            std::string data = slurp(game + "/" + name), tmp = bu + "/t" + std::to_string(n++);
            staged.push_back({stage(tmp, data.data(), data.size()), tmp + "\n" + bu + "/" + name});
        }
    }
    for (const auto& [name, data] : payload) {
        std::string tmp = game + "/t" + std::to_string(n++);
        staged.push_back({stage(tmp, data.data(), data.size()), tmp + "\n" + game + "/" + name});
    }
    for (const auto& [h, paths] : staged) must(fsync(h) == 0 && close(h) == 0, "fsync", paths);
    for (const auto& [h, paths] : staged) {
        size_t cut = paths.find('\n');
        must(rename(paths.substr(0, cut).c_str(), paths.substr(cut + 1).c_str()) == 0, "rename", paths);
    }
    sync_dir(bu);
    sync_dir(game);
    flag(flagfile, 1);
}

inline void uninstall(const std::string& game, const std::vector<std::pair<std::string, std::string>>& payload,
                      const std::vector<std::string>& saved, const std::string& flagfile) {
    std::string bu = game + "/bu";
    for (const std::string& name : saved) {
        bool replaced = false;
        for (const auto& p : payload) replaced = replaced || p.first == name;
        // A file that was never replaced is still in place: its copy goes.
        std::string from = bu + "/" + name, to = game + "/" + name;
        must((replaced ? rename(from.c_str(), to.c_str()) : unlink(from.c_str())) == 0, "restore", name);
    }
    for (const auto& [name, data] : payload) {
        bool was_saved = false;
        for (const std::string& s : saved) was_saved = was_saved || s == name;
        if (!was_saved) must(unlink((game + "/" + name).c_str()) == 0, "unlink", name);
    }
    sync_dir(game);
    must(rmdir(bu.c_str()) == 0, "rmdir", bu);
    flag(flagfile, 0);
}

}  // namespace peer
