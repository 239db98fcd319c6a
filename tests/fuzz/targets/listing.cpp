// The map listing and one browser page, from a folder whose file names come
// from the input: names are separated by line feeds; each is any bytes a
// Linux folder allows (no "/", no zero byte, at most 255 of them).
//
// Checked against a plain read of the folder: the list holds exactly its
// regular files whose names end in ".map" in any case and do not start with
// ".", ordered by their lower-case forms (then by their bytes), the first
// 500 of them; and the page the browser leaves in the off-screen buffer
// shows the first 80 of those, each where its place in the columns puts it,
// shortened as the browser shortens names, and nothing else in the grid.
#include "fuzz.h"

#include "maps/maps.h"
#include "platform/testing.h"
#include "state/state.h"
#include "video/video.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

std::vector<std::string> plain_read(const char* folder) {
    std::vector<std::pair<std::string, std::string>> keyed;   // lower-case form, name
    DIR* d = opendir(folder);
    if (!d) return {};
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        struct stat st;
        if (n[0] == '.' || n.size() < 4 || lower(n.substr(n.size() - 4)) != ".map") continue;
        if (stat((std::string(folder) + "/" + n).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        keyed.emplace_back(lower(n), n);
    }
    closedir(d);
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::string> names;
    for (size_t k = 0; k < keyed.size() && k < 500; ++k) names.push_back(keyed[k].second);
    return names;
}

// A name as the browser's columns show it: 16 characters at most, a longer
// one as its first 14 and "..".
std::string shown(const std::string& name) { return name.size() <= 16 ? name : name.substr(0, 14) + ".."; }

}  // namespace

int fuzz_listing(const uint8_t* data, size_t size) {
    fuzz_begin();
    mkdir("DUKE3D", 0777);
    fuzz_write_art();
    std::string name;
    int made = 0;
    for (size_t i = 0; i <= size && made < 600; ++i) {
        if (i < size && data[i] != '\n') {
            if (data[i] != '/' && data[i] != 0) name += char(data[i]);
            continue;
        }
        if (!name.empty() && name != "." && name != ".." && name.size() <= 255) {
            int h = open(("DUKE3D/" + name).c_str(), O_WRONLY | O_CREAT, 0644);
            if (h >= 0) close(h);
            ++made;
        }
        name.clear();
    }
    std::strcpy(dukedir, "DUKE3D");
    // A page is drawn, then the pointer walks it and turns the page and back.
    for (int scan : {80, 77, 80, 81, 72, 75, 73}) headless_ext(scan);
    headless_key(27);
    run_result r = run(user_level);
    FUZZ_CHECK(r.returned());

    const std::vector<std::string> want = plain_read("DUKE3D");
    FUZZ_CHECK(vexmoor::index == int(want.size()));
    for (int n = 0; n < 500; ++n) FUZZ_CHECK(std::string(filelist[n].name) == (n < int(want.size()) ? want[size_t(n)] : "#"));

    // Page 1's grid as the browser composes it: four columns of twenty names
    // over the plain picture (colour 7, see fuzz_write_art).
    static uint8_t page[64000];
    std::memset(page, 7, sizeof page);
    for (size_t q = 0; q < want.size() && q < 80; ++q)
        typetext(15 + 80 * int(q / 20), 41 + 6 * int(q % 20), shown(want[q]).c_str(), 3, page);
    FUZZ_CHECK(std::memcmp(virmem + 38 * 320, page + 38 * 320, (164 - 38) * 320) == 0);
    return 0;
}
