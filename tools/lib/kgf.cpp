/*
 * Reads, writes and checks a group file: a run of entries, each a name padded to 12 characters, a
 * 4-byte length and the data. kgf_main picks pack, list, extract or check by the first argument
 * and the argument count. list, extract and check all read through walk, which keeps each entry's
 * name, length and data offset and stops at the first fault. pack and extract do every check
 * before writing anything, then write each output through write_replacing. Exit codes are 0 for
 * success, 1 for a failure or fault, and 2 for a usage error.
 */
#include "kgf.h"

#include "install/group.h"
#include "install/install.h"
#include "platform/platform.h"
#include "toolkit.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const usage_text =
    "usage: kgf pack VEXM.KGF FILE...\n"
    "       kgf list VEXM.KGF\n"
    "       kgf extract VEXM.KGF FOLDER [--force]\n"
    "       kgf check VEXM.KGF\n"
    "\n"
    "The group file is a run of entries: a name of at most 12 characters padded\n"
    "with '#', a 4-byte length and the file's data. The install takes the first\n"
    "23 entries, which must carry names of the episode's file list, among them\n"
    "both script sets (VEXM*.CON for 1.3D, VEXP*.CON for 1.4 and later).\n"
    "\n"
    "pack     packs the files in the order given, each under its own name, which\n"
    "         must be a plain 8.3 file name (the rule the installer applies).\n"
    "list     lists the entries with their sizes.\n"
    "extract  writes every entry into FOLDER (made if missing). A file already\n"
    "         there is kept and stops the extraction before anything is written,\n"
    "         unless --force is given.\n"
    "check    tells what is wrong with a group file; exit code 1 if anything is.\n";

// Returns 1 so that callers can end with `return complain(...)` and pass it on as the exit code.
int complain(const std::string& what) {
    std::fprintf(stderr, "kgf: %s\n", what.c_str());
    return 1;
}

// Key under which pack and check compare names, with each character mapped through ascii_lower, so
// that "A.CON" and "a.con" collide.
std::string lower(std::string s) {
    for (char& c : s) c = ascii_lower(c);
    return s;
}

struct entry {
    std::string name;
    int32_t length;
    long data;  // where its data starts in the group file
};

// Every entry of the group file at `path`: GRP_OK, or the first fault,
// described in `error`, with the entries before it kept in `out`.
int walk(const std::string& path, std::vector<entry>* out, std::string* error) {
    // Cleared first so that on a fault `out` holds only the entries read before it.
    out->clear();
    grp_walk w;
    // A reference into the walker, so a fault that grp_next or grp_skip records is the one
    // reported; an open failure is written here directly.
    grp_fault& at = w.at;
    int h = f_open(path.c_str(), F_READ);
    if (h < 0) {
        at = grp_fault{GRP_OPEN_FAIL, 0, grp_entry{}};
    } else {
        grp_begin(&w, h);
        // Stops at the first result other than GRP_OK from either call; an entry is kept only once
        // its data has been skipped, so an entry cut short at the end of the file is not listed.
        while (grp_next(&w) == GRP_OK && grp_skip(&w) == GRP_OK)
            out->push_back(entry{at.e.name, at.e.length, w.data});
        // GRP_END is the normal end of the file; turning it into GRP_OK lets callers test for
        // success alone.
        if (at.status == GRP_END) at.status = GRP_OK;
        f_close(h);
    }
    if (at.status != GRP_OK) {
        char text[200];
        grp_describe(&at, path.c_str(), text, sizeof text);
        *error = text;
    }
    return at.status;
}

// Copies exactly `count` bytes in chunks of 64 KiB: a count of 100000 goes as 65536 then 34464; a
// short read or write gives false.
bool copy_data(FILE* from, FILE* to, long count) {
    char buf[65536];
    while (count > 0) {
        size_t n = count < long(sizeof buf) ? size_t(count) : sizeof buf;
        if (std::fread(buf, 1, n, from) != n || std::fwrite(buf, 1, n, to) != n) return false;
        count -= long(n);
    }
    return true;
}

// `count` bytes from `pos` of an open group file (platform handle) into `to`.
bool copy_entry(int from, long pos, FILE* to, long count) {
    char buf[65536];
    // Seeks before every copy, so one handle serves all entries in any order; any result other
    // than `pos` counts as failure.
    if (f_seek(from, pos, F_SEEK_SET) != pos) return false;
    while (count > 0) {
        unsigned n = count < long(sizeof buf) ? unsigned(count) : unsigned(sizeof buf);
        if (f_read(from, buf, n) != int(n) || std::fwrite(buf, 1, n, to) != n) return false;
        count -= long(n);
    }
    return true;
}

// Two passes. The first checks every file (8.3 name, no repeated name, not the output itself, a
// regular file, a size that fits the int32 length) and returns before anything is written; the
// second writes the group through write_replacing.
int pack(const std::string& kgf, int count, char** files) {
    std::set<std::string> seen;
    std::vector<long> sizes;
    for (int k = 0; k < count; ++k) {
        std::string name = base_name(files[k]);
        if (!grp_plain_name(name.c_str()))
            return complain(::quoted(name) + " (" + files[k] +
                            ") is not a plain 8.3 file name of at most 12 characters: 1 to 8 letters, "
                            "digits or ! $ % & ' ( ) - @ ^ _ ` { } ~, then at most a point and 1 to 3 more");
        // Repeats are judged on the lowered name, so "GAME.CON" and "game.con" are refused as a
        // pair.
        if (!seen.insert(lower(name)).second) return complain("the name " + name + " is given twice");
        if (same_file(kgf, files[k])) return complain(kgf + " is also a file to pack: it would be replaced");
        std::error_code ec;
        fs::file_status st = fs::status(fs::u8path(files[k]), ec);
        if (ec) return complain(std::string("cannot open ") + files[k] + ": " + ec.message());
        if (!fs::is_regular_file(st)) return complain(std::string(files[k]) + " is not a regular file");
        uintmax_t size = fs::file_size(fs::u8path(files[k]), ec);
        if (ec) return complain(std::string("cannot open ") + files[k] + ": " + ec.message());
        // The length field is int32_t, so 2147483647 bytes is the most an entry can hold.
        if (size > INT32_MAX) return complain(std::string(files[k]) + " is larger than an entry can be (2 GiB)");
        // The sizes are taken here and written into the headers later, so data is copied up to the
        // recorded size and no further.
        sizes.push_back(long(size));
    }
    std::string error;
    bool ok = write_replacing(
        kgf,
        [&](const std::string& temp, std::string* err) {
            FILE* out = open_file(temp, "wb");
            if (!out) {
                *err = "cannot write " + kgf + ": " + std::strerror(errno);
                return false;
            }
            bool good = true;
            // Ends at the first file that fails; `good` then stays false.
            for (int k = 0; good && k < count; ++k) {
                uint8_t header[GRP_HEADER];
                grp_header(base_name(files[k]).c_str(), int32_t(sizes[size_t(k)]), header);
                FILE* in = open_file(files[k], "rb");
                // Short-circuits: the header is written only if the file opened, and the data is
                // copied only if the header was written.
                good = in && std::fwrite(header, 1, GRP_HEADER, out) == GRP_HEADER &&
                       copy_data(in, out, sizes[size_t(k)]);
                // A file that grew while it was read is cut to the size recorded.
                if (!good) *err = std::string("cannot copy ") + files[k] + " into " + kgf;
                if (in) std::fclose(in);
            }
            // fclose is always called, but its failure is reported only when nothing failed
            // earlier, so the first error message stands.
            if (std::fclose(out) != 0 && good) {
                *err = "cannot write " + kgf + ": " + std::strerror(errno);
                good = false;
            }
            return good;
        },
        &error);
    return ok ? 0 : complain(error);
}

// Prints the entries walk read even when it stopped at a fault, then reports the fault and returns
// 1.
int list(const std::string& kgf) {
    std::vector<entry> entries;
    std::string error;
    bool ok = walk(kgf, &entries, &error) == GRP_OK;
    // long long, because the sum of many int32 lengths can pass the int32 range.
    long long total = 0;
    for (const entry& e : entries) {
        std::printf("%-12s %10ld\n", e.name.c_str(), long(e.length));
        total += e.length;
    }
    std::printf("%zu entries, %lld bytes\n", entries.size(), total);
    return ok ? 0 : complain(error);
}

// Writes nothing unless walk read the whole file, the folder exists or could be made, no target
// exists (unless forced), and no entry would land on the group file itself.
int extract(const std::string& kgf, const std::string& folder, bool force) {
    std::vector<entry> entries;
    std::string error;
    if (walk(kgf, &entries, &error) != GRP_OK) return complain(error + "; nothing was extracted");
    std::error_code ec;
    fs::file_status st = fs::status(fs::u8path(folder), ec);
    if (!fs::exists(st)) {
        // The folder is made only when it does not exist; a false result or a set error code both
        // count as failure.
        if (!fs::create_directory(fs::u8path(folder), ec) || ec)
            return complain("cannot make the folder " + folder + ": " + ec.message());
    } else if (!fs::is_directory(st)) {
        return complain(folder + " is not a folder");
    }
    // Entry names are plain file names: each lands in the folder itself.
    if (!force)
        for (const entry& e : entries)
            if (fs::exists(fs::symlink_status(fs::u8path(folder + "/" + e.name), ec)))
                return complain(folder + "/" + e.name + " exists; nothing was extracted (--force replaces it)");
    // Checked even with --force, because writing that entry would rename a new file over the group
    // file while it is still open for reading.
    for (const entry& e : entries)
        if (same_file(kgf, folder + "/" + e.name))
            return complain("entry " + e.name + " would replace " + kgf + " itself; nothing was extracted");
    // A single handle is used for all entries; copy_entry seeks to each entry's offset.
    int in = f_open(kgf.c_str(), F_READ);
    if (in < 0) return complain("cannot open " + kgf);
    for (const entry& e : entries) {
        std::string target = folder + "/" + e.name;
        bool ok = write_replacing(
            target,
            [&](const std::string& temp, std::string* err) {
                FILE* out = open_file(temp, "wb");
                bool good = out && copy_entry(in, e.data, out, e.length);
                if (out && std::fclose(out) != 0) good = false;
                if (!good) *err = "cannot write " + target + ": " + std::strerror(errno);
                return good;
            },
            &error);
        // Stops at the first entry that cannot be written; the entries before it are already in
        // place.
        if (!ok) {
            f_close(in);
            return complain(error);
        }
    }
    f_close(in);
    return 0;
}

// Counts faults toward exit code 1; warnings are printed through complain but are not counted.
int check(const std::string& kgf) {
    std::vector<entry> entries;
    std::string error;
    int faults = 0;
    auto fault = [&](const std::string& what) {
        complain(kgf + ": " + what);
        ++faults;
    };
    int status = walk(kgf, &entries, &error);
    // A group that cannot be opened ends the check at once, with exit code 1.
    if (status == GRP_OPEN_FAIL) return complain(error);
    // A read fault counts, but the checks go on over the entries read before it.
    if (status != GRP_OK) {
        complain(error);
        ++faults;
    }
    // Only the first GROUPENTRIES entries, or fewer if there are fewer, are checked against the
    // file list and the script sets.
    size_t taken = entries.size() < size_t(GROUPENTRIES) ? entries.size() : size_t(GROUPENTRIES);
    // A shortage is reported only when the walk was clean, since a read fault already explains a
    // short list.
    if (faults == 0 && entries.size() < size_t(GROUPENTRIES))
        fault("holds " + std::to_string(entries.size()) + " entries; the install takes " +
              std::to_string(GROUPENTRIES));

    std::set<std::string> listed, present;
    for (const char* n : episodefiles) listed.insert(lower(n));
    for (size_t k = 0; k < taken; ++k) {
        const entry& e = entries[k];
        std::string key = lower(e.name);
        if (!listed.count(key))
            fault("entry " + std::to_string(k + 1) + " (" + e.name +
                  ") is not a name of the episode's file list: the uninstall would leave it behind");
        if (!present.insert(key).second)
            complain("warning: " + kgf + ": entry " + std::to_string(k + 1) + " (" + e.name +
                     ") repeats an earlier name; the install keeps the later one");
    }
    // Index 0 of scriptsets is reported as 1.3D and index 1 as the later versions.
    const char* versions[2] = {"1.3D", "1.4 and later"};
    for (int v = 0; v < 2; ++v)
        for (const char* n : scriptsets[v])
            if (!present.count(lower(n)))
                fault(std::string("the script set for ") + versions[v] + " lacks " + n +
                      " among the entries the install takes");
    // For 26 entries and a GROUPENTRIES of 23, `first` is "24" and `last` is "26".
    std::string first = std::to_string(GROUPENTRIES + 1), last = std::to_string(entries.size());
    if (entries.size() == size_t(GROUPENTRIES) + 1)
        complain("warning: " + kgf + ": entry " + first + " (" + entries.back().name +
                 ") is never installed: the install takes the first " + std::to_string(GROUPENTRIES));
    else if (entries.size() > size_t(GROUPENTRIES))
        complain("warning: " + kgf + ": entries " + first + " to " + last +
                 " are never installed: the install takes the first " + std::to_string(GROUPENTRIES));
    if (faults) {
        std::printf("%s: %d faults\n", kgf.c_str(), faults);
        return 1;
    }
    std::printf("%s: %zu entries, no faults\n", kgf.c_str(), entries.size());
    return 0;
}

}  // namespace

// -h or --help anywhere wins over a subcommand.
int kgf_main(int argc, char** argv) {
    if (wants_help(argc, argv)) {
        std::fputs(usage_text, stdout);
        return 0;
    }
    std::string cmd = argc > 1 ? argv[1] : "";
    // pack needs at least one file after the group name.
    if (cmd == "pack" && argc >= 4) return pack(argv[2], argc - 3, argv + 3);
    if (cmd == "list" && argc == 3) return list(argv[2]);
    // --force is accepted only as the fifth argument.
    if (cmd == "extract" && (argc == 4 || (argc == 5 && std::strcmp(argv[4], "--force") == 0)))
        return extract(argv[2], argv[3], argc == 5);
    if (cmd == "check" && argc == 3) return check(argv[2]);
    std::fputs(usage_text, stderr);
    // Any other argument pattern prints the usage to stderr and gives 2, apart from the 1 of a
    // failed command.
    return 2;
}
