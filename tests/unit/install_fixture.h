// Shared by the installer's tests: a game folder under upper-case names, the
// install-state file, and folder snapshots.
#pragma once

#include "harness.h"
#include "install/copy.h"
#include "install/group.h"
#include "install/install.h"
#include "shell/shell.h"
#include "state/state.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace install_test {

namespace fs = std::filesystem;

// Relative path (with "/") to contents of every regular file under `root`;
// folders appear with the contents "<dir>".
#ifdef _WIN32
// On Windows through the wide-character API in the long-path form
// (tests/windows/snapshot.cpp): the C++ library's folder walk stops at
// 260 characters there.
std::map<std::string, std::string> snapshot(const std::string& root);
#else
inline std::map<std::string, std::string> snapshot(const std::string& root) {
    std::map<std::string, std::string> m;
    if (!fs::exists(root)) return m;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::string rel = fs::relative(e.path(), root).generic_string();
        if (e.is_directory()) {
            m[rel] = "<dir>";
        } else {
            std::ifstream f(e.path(), std::ios::binary);
            m[rel] = std::string(std::istreambuf_iterator<char>(f), {});
        }
    }
    return m;
}
#endif

class Installer : public Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        std::strcpy(dukedir, "DUKE3D");
        fs::create_directory(path("DUKE3D"));
        set_flag(0);
        // Keys for every wait at the end of a sequence.
        headless_on_idle([] { headless_key(' '); });
    }

    // vexm.kif holding the flag and the Duke directory; inst_stat follows.
    void set_flag(int flag) {
        write("vexm.kif", std::string(1, char(flag)) + "DUKE3D");
        inst_stat = uint8_t(flag);
    }
    int flag_on_disk() const {
        std::string k = read("vexm.kif");
        return k.empty() ? -1 : uint8_t(k[0]);
    }

    // The game's own files, under the names a Linux game folder gives them.
    std::map<std::string, std::string> game_files() const {
        return {
            {"DEFS.CON", "game defs\n"},
            {"GAME.CON", "game script\n"},
            {"USER.CON", "game user settings\n"},
            {"E1L1.MAP", std::string(513, 'm')},
            {"E1L2.MAP", "map two"},
            {"e1l3.map", "map three, saved in lower case"},
            {"TILES000.ART", std::string(COPY_BIG, 't')},
            {"TILES001.ART", ""},
            {"DUKE3D.EXE", "the game"},
            {"PLAYER.CFG", "the player's settings"},
        };
    }
    void write_game() const {
        for (const auto& [name, data] : game_files()) write("DUKE3D/" + name, data);
    }
    std::map<std::string, std::string> game() const { return snapshot(path("DUKE3D")); }
    // True when no temporary file of a copy is left in the game folder or
    // its backup folder.
    bool no_temps() const {
        for (const auto& [name, data] : game()) {
            std::string base = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
            if (base.rfind("vexm-", 0) == 0 && base.size() > 4 && base.substr(base.size() - 4) == ".tmp") return false;
        }
        return true;
    }

    static constexpr size_t COPY_BIG = COPYBLOCK + 1;  // two blocks of the copy
};

}  // namespace install_test
