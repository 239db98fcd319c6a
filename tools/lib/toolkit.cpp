/*
 * File helpers for the tools: open_file and the std::filesystem calls take UTF-8 paths on every
 * host. write_replacing creates an empty, previously unused file beside the target, lets the
 * caller's `make` fill it, then renames it over the target; on failure it removes it instead.
 * write_bytes is write_replacing with a buffer written whole.
 */
#include "toolkit.h"

#include "platform/host.h"
#include "shell/launch.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// Paths are UTF-8 on every host.
fs::path host(const std::string& path) { return fs::u8path(path); }
}  // namespace

std::FILE* open_file(const std::string& path, const char* mode) { return host_fopen(path.c_str(), mode); }

bool read_bytes(const std::string& path, std::string* out, std::string* error) {
    FILE* f = open_file(path, "rb");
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
    // The path minus its last part, separator kept: "out/a.kgf" gives "out/", and "a.kgf" gives
    // "".
    std::string dir = path.substr(0, path.size() - base_name(path).size());
    // A name of its own beside the file: "." + the file's name + 6 random
    // letters, made by this call and no other.
    std::random_device rd;
    std::string t;
    // Up to 100 candidates; a name that exists, even as a dangling link, is passed over.
    for (int tries = 0; tries < 100 && t.empty(); ++tries) {
        std::string cand = dir + "." + base_name(path) + ".";
        for (int i = 0; i < 6; ++i) cand += "abcdefghijklmnopqrstuvwxyz"[rd() % 26];
        std::error_code ec;
        if (fs::exists(fs::symlink_status(host(cand), ec))) continue;
        FILE* f = open_file(cand, "wb");
        // A file that cannot be created ends the call at once, with errno's text in the message.
        if (!f) {
            *error = "cannot write in the folder of " + path + ": " + std::strerror(errno);
            return false;
        }
        // Closed empty; `make` opens it again by name.
        std::fclose(f);
        t = cand;
    }
    if (t.empty()) {
        *error = "cannot write in the folder of " + path + ": no free temporary name";
        return false;
    }
    bool ok = make(t, error);
    std::error_code ec;
    if (ok) fs::rename(host(t), host(path), ec);  // replaces, on Windows too
    if (ok && ec) {
        *error = "cannot put " + path + " in place: " + ec.message();
        ok = false;
    }
    // The temporary file is removed after any failure; an error from the removal itself is not
    // reported.
    if (!ok) fs::remove(host(t), ec);
    return ok;
}

bool write_bytes(const std::string& path, const std::string& bytes, std::string* error) {
    return write_replacing(
        path,
        [&](const std::string& temp, std::string* err) {
            FILE* f = open_file(temp, "wb");
            // An empty buffer writes 0 of 0 bytes and still succeeds, leaving an empty file.
            bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
            if (f && std::fclose(f) != 0) ok = false;
            if (!ok) *err = "cannot write " + path + ": " + std::strerror(errno);
            return ok;
        },
        error);
}

bool same_file(const std::string& a, const std::string& b) {
    std::error_code ec;
    // A path that does not exist sets `ec`, so the result is false rather than an error.
    return fs::equivalent(host(a), host(b), ec) && !ec;
}

std::string base_name(const std::string& path) {
    // "/" on every host, and "\" too on Windows.
    std::u8string name = host(path).filename().u8string();
    return std::string(name.begin(), name.end());
}

std::string quoted(const std::string& text) { return "\"" + printable(text) + "\""; }

bool wants_help(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) return true;
    return false;
}
