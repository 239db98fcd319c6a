#include "platform/posix/paths.h"
#include "platform/hooks.h"
#include "platform/host.h"

#include "platform/platform.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

std::string ascii_lower(std::string s) {
    for (char& c : s) c = ascii_lower(c);
    return s;
}

namespace {

unsigned char lower(unsigned char c) { return uint8_t(ascii_lower(char(c))); }

// Names compared ignoring ASCII case: 0 when they match.
int compare_lower(const char* a, const char* b) {
    for (;; ++a, ++b) {
        unsigned char x = lower(uint8_t(*a)), y = lower(uint8_t(*b));
        if (x != y || x == 0) return int(x) - int(y);
    }
}

// What a folder looked like: a change to its entries moves its
// modification and change times (and on most file systems its size).
struct signature {
    dev_t dev;
    ino_t ino;
    timespec mtime, ctime;
    off_t size;
    bool operator==(const signature& o) const {
        return dev == o.dev && ino == o.ino && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec &&
               ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec && size == o.size;
    }
};

signature sign(const struct stat& st) { return signature{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim, st.st_size}; }

bool stat_dir(const std::string& dir, struct stat* st) {
    return stat(dir.empty() ? "." : dir.c_str(), st) == 0 && S_ISDIR(st->st_mode);
}

uint64_t hash_lower(const char* n) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the lower-case form
    for (; *n; ++n) h = (h ^ lower(uint8_t(*n))) * 1099511628211ull;
    return h;
}

// A folder's names in a table of their lower-case forms (open addressing,
// linear probing): the names that match one another ignoring case lie on
// one probe sequence.
struct listing {
    static constexpr uint32_t EMPTY = 0xFFFFFFFF, GONE = 0xFFFFFFFE;
    std::string key;              // the folder as host_path spells it ("" or ending in "/")
    signature sig{};
    std::string text;             // every name, each ended by a zero byte
    std::vector<uint32_t> slots;  // where each name starts in text; EMPTY or GONE
    std::vector<std::string> temps;  // the names of this program's temporary files (f_istemp)
    size_t count = 0, gone = 0;   // names, and slots of names removed
    size_t dead = 0;              // bytes of text whose names are gone
    uint64_t used = 0;            // when it last served a lookup
    uint64_t checked = 0;         // the resolution that last found it true

    const char* at(uint32_t off) const { return text.data() + off; }

    void clear() {
        text.clear();
        temps.clear();
        slots.assign(64, EMPTY);
        count = gone = dead = 0;
    }

    // Calls fn(offset) for every name that matches `name` ignoring case.
    template <class F>
    void each_like(const char* name, F fn) const {
        size_t mask = slots.size() - 1;
        for (size_t i = hash_lower(name) & mask;; i = (i + 1) & mask) {
            uint32_t off = slots[i];
            if (off == EMPTY) return;
            if (off != GONE && compare_lower(at(off), name) == 0) fn(off);
        }
    }

    // The first name in byte order that matches `name` ignoring case, or null.
    const char* first_like(const char* name) const {
        const char* best = nullptr;
        each_like(name, [&](uint32_t off) {
            if (!best || std::strcmp(at(off), best) < 0) best = at(off);
        });
        return best;
    }

    void place(uint32_t off) {
        size_t mask = slots.size() - 1;
        size_t i = hash_lower(at(off)) & mask;
        while (slots[i] != EMPTY && slots[i] != GONE) i = (i + 1) & mask;
        if (slots[i] == GONE) --gone;
        slots[i] = off;
    }

    void rehash(size_t size) {
        std::vector<uint32_t> old(size, EMPTY);
        old.swap(slots);
        gone = 0;
        for (uint32_t off : old)
            if (off != EMPTY && off != GONE) place(off);
    }

    void add(const char* name) {
        bool there = false;
        each_like(name, [&](uint32_t off) { there = there || std::strcmp(at(off), name) == 0; });
        if (there) return;
        if ((count + gone + 1) * 10 > slots.size() * 7) rehash(count * 10 > slots.size() * 3 ? slots.size() * 2 : slots.size());
        uint32_t off = uint32_t(text.size());
        text.append(name).push_back('\0');
        place(off);
        ++count;
        if (f_istemp(name)) temps.push_back(name);
    }

    void remove(const char* name) {
        size_t mask = slots.size() - 1;
        for (size_t i = hash_lower(name) & mask; slots[i] != EMPTY; i = (i + 1) & mask) {
            if (slots[i] == GONE || std::strcmp(at(slots[i]), name) != 0) continue;
            dead += std::strlen(name) + 1;
            slots[i] = GONE;
            temps.erase(std::remove(temps.begin(), temps.end(), std::string(name)), temps.end());
            --count;
            ++gone;
            if (dead > text.size() / 2) compact();
            return;
        }
    }

    void compact() {
        std::string t;
        t.reserve(text.size() - dead);
        for (uint32_t& off : slots) {
            if (off == EMPTY || off == GONE) continue;
            const char* n = at(off);
            off = uint32_t(t.size());
            t.append(n).push_back('\0');
        }
        text.swap(t);
        dead = 0;
    }
};

// At most this many folders are kept, the least recently used making room.
const size_t KEPT = 8;
std::vector<std::unique_ptr<listing>> kept;
uint64_t clock_ticks = 0;   // counts lookups, for the least recently used
uint64_t resolutions = 0;   // counts host_path calls
long scans = 0;

listing* find_kept(const struct stat& st) {
    for (auto& l : kept)
        if (l->sig.dev == st.st_dev && l->sig.ino == st.st_ino) return l.get();
    return nullptr;
}

void drop(listing* l) {
    kept.erase(std::remove_if(kept.begin(), kept.end(), [&](const auto& p) { return p.get() == l; }), kept.end());
}

// Reads the folder in full into `l`. False when it cannot be read.
bool scan(listing* l, const std::string& dir) {
    struct stat st;
    // The signature is taken before the names: a change made meanwhile
    // leaves it out of date, and the next use reads the folder again.
    if (!stat_dir(dir, &st)) return false;
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    ++scans;
    l->sig = sign(st);
    l->clear();
    std::vector<uint32_t> offs;
    errno = 0;
    while (dirent* e = readdir(d)) {
        const char* n = e->d_name;
        if (std::strcmp(n, ".") == 0 || std::strcmp(n, "..") == 0) continue;
        offs.push_back(uint32_t(l->text.size()));
        l->text.append(n).push_back('\0');
        if (n[0] == 'v' && f_istemp(n)) l->temps.push_back(n);
    }
    bool failed = errno != 0;
    closedir(d);
    if (failed) return false;
    l->text.shrink_to_fit();
    // A table under half full: a folder's names are all different.
    size_t size = 64;
    while (size < offs.size() * 2) size *= 2;
    l->slots.assign(size, listing::EMPTY);
    for (uint32_t off : offs) l->place(off);
    l->count = offs.size();
    l->checked = resolutions;
    return true;
}

// The listing of `dir`, read anew when the folder has changed; null when
// the folder cannot be read.
// The folder `st` describes read anew into its kept listing (a new one,
// making room, when it has none); null, with no listing kept, when it
// cannot be read.
listing* rescan(const std::string& dir, const struct stat& st) {
    listing* l = find_kept(st);
    if (!l) {
        if (kept.size() >= KEPT)
            kept.erase(std::min_element(kept.begin(), kept.end(),
                                        [](const auto& a, const auto& b) { return a->used < b->used; }));
        kept.push_back(std::make_unique<listing>());
        l = kept.back().get();
    }
    l->key = dir;
    if (!scan(l, dir)) {
        drop(l);
        return nullptr;
    }
    return l;
}

listing* listing_of(const std::string& dir) {
    struct stat st;
    if (!stat_dir(dir, &st)) return nullptr;
    listing* l = find_kept(st);
    if (l && hook_unseen_changes()) l->sig = sign(st);
    if (l && l->sig == sign(st)) l->checked = resolutions;
    else if (!(l = rescan(dir, st))) return nullptr;
    l->used = ++clock_ticks;
    return l;
}

// Drops the listing of the folder `st` describes if the folder changed
// since it was read (someone else changed it); marks it checked otherwise.
void check(const struct stat& st) {
    if (listing* l = find_kept(st)) {
        if (hook_unseen_changes()) l->sig = sign(st);
        if (l->sig == sign(st)) l->checked = resolutions;
        else drop(l);
    }
}

void check_dir(const std::string& dir) {
    struct stat st;
    if (!kept.empty() && stat_dir(dir, &st)) check(st);
}

// The entry of `dir` named `part` ignoring case, or "" if none.
std::string match_ignoring_case(const std::string& dir, const std::string& part) {
    // Upper-case letters come before lower-case ones, so the name in upper
    // case, where there is one, is the first in byte order of all that
    // match: no need to read the folder. Game files often have such names.
    std::string upper = part;
    for (char& c : upper) c = ascii_upper(c);
    struct stat st;
    if (upper != part && lstat((dir + upper).c_str(), &st) == 0) return upper;
    for (int attempt = 0; attempt < 2; ++attempt) {
        listing* l = listing_of(dir);
        if (!l) return "";
        const char* found = l->first_like(part.c_str());
        if (!found) return "";
        std::string name = found;
        if (lstat((dir + name).c_str(), &st) == 0) return name;
        // Gone, yet the folder looks unchanged: read it again.
        l->sig.mtime.tv_nsec = -1;
    }
    return "";
}

}  // namespace


std::string host_path(const char* path) {
    ++resolutions;
    std::string p = path ? path : "";
    if (p.empty()) return "";
    std::vector<std::string> parts;
    std::string cur;
    bool absolute = !p.empty() && (p[0] == '/' || p[0] == '\\');
    for (char c : p) {
        if (c == '/' || c == '\\') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);

    std::string out = absolute ? "/" : "";
    struct stat st;
    bool last_there = false;
    for (size_t k = 0; k < parts.size(); ++k) {
        const std::string& part = parts[k];
        std::string cand = out + part;
        bool last = k + 1 == parts.size();
        // The caller is about to work on the last entry, and may change the
        // folder that holds it: a kept listing of that folder must be true
        // now, and so must one of the entry itself if it is a folder.
        if (last) check_dir(out);
        last_there = lstat(cand.c_str(), &st) == 0;
        if (part != "." && part != ".." && !last_there) {
            std::string m = match_ignoring_case(out, part);
            if (!m.empty()) cand = out + m;
            last_there = last && !m.empty() && lstat(cand.c_str(), &st) == 0;
        }
        out = cand + "/";
    }
    if (last_there && S_ISDIR(st.st_mode) && !kept.empty()) check(st);
    if (out.size() > 1 && out.back() == '/') out.pop_back();
    if (out.empty()) out = ".";
    return out;
}

void path_cache_changed(const std::string& host) {
    if (kept.empty() || host.empty()) return;
    size_t cut = host.rfind('/');
    std::string dir = cut == std::string::npos ? "" : host.substr(0, cut + 1);
    std::string name = cut == std::string::npos ? host : host.substr(cut + 1);
    struct stat st;
    bool there = lstat(host.c_str(), &st) == 0;
    // A folder that went away takes its listing with it.
    if (!there)
        kept.erase(std::remove_if(kept.begin(), kept.end(), [&](const auto& l) { return l->key == host + "/"; }),
                   kept.end());
    if (name.empty() || name == "." || name == ".." || !stat_dir(dir, &st)) return;
    listing* l = find_kept(st);
    if (!l) return;
    // Only a listing found true as this operation looked its paths up can
    // take the change; any other is read again when next needed.
    if (l->checked + 2 < resolutions) {
        drop(l);
        return;
    }
    if (there) l->add(name.c_str());
    else l->remove(name.c_str());
    l->sig = sign(st);
}

namespace {

bool holds_exactly(const listing* l, const char* name) {
    bool there = false;
    l->each_like(name, [&](uint32_t off) { there = there || std::strcmp(l->at(off), name) == 0; });
    return there;
}

// True when every name in `names`, as given and in upper case, that is in
// the folder is in the listing too.
bool probe(const listing* l, const std::string& dir, const char* const names[], int n) {
    struct stat st;
    for (int k = 0; k < n; ++k) {
        std::string upper = names[k];
        for (char& c : upper) c = ascii_upper(c);
        for (const std::string& form : {std::string(names[k]), upper})
            if (lstat((dir + form).c_str(), &st) == 0 && !holds_exactly(l, form.c_str())) return false;
    }
    return true;
}

}  // namespace

int path_each_of(const std::string& host_dir, const char* const names[], int n,
                 void (*fn)(const char* name, void* ctx), void* ctx) {
    std::string dir = host_dir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    if (dir == "./") dir = "";
    // The kept listing when the folder has not moved since it was read or
    // since this program last changed it, else a full read, kept for the
    // lookups that follow.
    long before = scans;
    listing* l = listing_of(dir);
    if (!l) return -1;
    // A folder's times can stay the same across a change made by someone
    // else in the tick of this program's last change. The names asked for,
    // as given and in upper case, are the ones the caller will write: each
    // is looked up on its own, and one the kept listing lacks means a read.
    if (scans == before && !probe(l, dir, names, n)) {
        struct stat st;
        if (!stat_dir(dir, &st) || !(l = rescan(dir, st))) return -1;
        l->used = ++clock_ticks;
    }
    // Straight from the listing: fn must not change the folder.
    int count = 0;
    for (int k = 0; k < n; ++k)
        l->each_like(names[k], [&](uint32_t off) {
            fn(l->at(off), ctx);
            ++count;
        });
    for (const std::string& t : l->temps) {
        fn(t.c_str(), ctx);
        ++count;
    }
    return count;
}

void path_cache_clear() { kept.clear(); }
long path_cache_scans() { return scans; }
