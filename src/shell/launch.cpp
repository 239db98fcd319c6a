// The exit handler that starts the game, and the ways it can take.
#include "shell/launch.h"

#include "platform/platform.h"
#include "shell/shell.h"
#include "state/state.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* const native_name = "DUKE3D.EXE";   // as the player knows it

// One start of the game under way.
struct launch {
    std::string here;           // the Duke directory, absolute, on the host
    const char* map;            // null: the installed episode
    std::vector<std::string> why;   // why each way tried did not start it
};

enum { NOT_STARTED, REFUSED };  // REFUSED: a message was given; try no other way

void report(const std::string& text) { prog_report(text.c_str()); }

// Notes why a way did not start the game; a reason two ways share is said once.
void because(launch& l, const std::string& why) {
    for (const std::string& w : l.why)
        if (w == why) return;
    l.why.push_back(why);
}

// Starts `prog` in the Duke directory (the current one); returns the reason
// it did not start.
std::string run(const std::string& prog, const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    return prog_exec(".", prog.c_str(), argv.data());
}

int native(launch& l) {
    if (!f_isfile(game_exe)) {
        because(l, std::string("no ") + native_name);
        return NOT_STARTED;
    }
    std::vector<std::string> args = {game_exe};
    if (l.map) args.insert(args.end(), {"map", l.map});
    because(l, std::string(native_name) + " could not be run (" + run(game_exe, args) + ")");
    return NOT_STARTED;
}

// EDuke32, or the port the player named: `prog` is its program file, `what`
// how the messages call it.
int port(launch& l, const std::string& prog, const std::string& what) {
    if (l.map && !port_map_name(l.map)) {
        report("vexm: " + what + " was not started: the map name \"" + printable(l.map) +
               "\" starts with \"-\" or holds a control character, so it would not reach the game as a "
               "map name");
        return REFUSED;
    }
    std::string name = f_basename(prog.c_str());
    // The game's archive named as on disk, so that the port plays the one in
    // this folder and not the one its own settings remember.
    char grp[256] = "";
    if (!f_isfile(game_grp) || f_realname(game_grp, grp, sizeof grp) != 0) grp[0] = 0;
    because(l, what + " (" + printable(prog) + ") could not be run (" +
                   run(prog, port_args(name, l.here, grp, l.map)) + ")");
    return NOT_STARTED;
}

int eduke32(launch& l) {
    char prog[PROGPATH];
    if (eduke32_find(".", prog, sizeof prog) != 0) {
        because(l, "no EDuke32 (eduke32) in the folder or on PATH");
        return NOT_STARTED;
    }
    return port(l, prog, "EDuke32");
}

// VEXM_PLAY names a port: a path (from the start folder when relative) or a
// program on PATH.
int named_port(launch& l, const std::string& value, const std::string& start) {
    std::string prog = value;
    if (f_basename(value.c_str()) == value.c_str()) {
        char found[PROGPATH];
        if (prog_find(nullptr, value.c_str(), found, sizeof found) != 0) {
            because(l, "no " + printable(value) + " on PATH");
            return NOT_STARTED;
        }
        prog = found;
    } else if (!f_isabsolute(value.c_str()) && !start.empty()) {
        prog = host_join(start, value);
    }
    return port(l, prog, printable(value));
}

int dosbox(launch& l) {
    if (!f_isfile(game_exe)) {
        because(l, std::string("no ") + native_name);
        return NOT_STARTED;
    }
    if (!prog_isdos(game_exe)) {
        because(l, std::string(native_name) + " is not a DOS program for DOSBox");
        return NOT_STARTED;
    }
    // DOSBox installed for all, else the one that sold DOS copies of the
    // game bring in their own folder.
    char prog[PROGPATH];
    if (prog_find(nullptr, "dosbox", prog, sizeof prog) != 0 &&
        prog_find("DOSBox", "DOSBox.exe", prog, sizeof prog) != 0) {
        because(l, "no DOSBox (dosbox on PATH, or DOSBox\\DOSBox.exe in the folder)");
        return NOT_STARTED;
    }
    char name[256];
    if (f_realname(game_exe, name, sizeof name) != 0) std::snprintf(name, sizeof name, "%s", game_exe);
    std::vector<std::string> args;
    int bad = dosbox_args(name, l.map, &args);
    if (bad >= 0) {
        std::string word = bad == 0 ? name : l.map;
        report(std::string("vexm: ") + printable(name) + " was not started through DOSBox: the " +
               (bad == 1 ? "map name" : "word") + " \"" + printable(word) +
               "\" is not a plain DOS file name (1 to 8 letters, digits or ! # $ & ' ( ) - @ ^ _ ` { } ~, "
               "then at most a point and 1 to 3 more)");
        return REFUSED;
    }
    because(l, std::string("DOSBox (") + printable(prog) + ") could not be run (" + run(prog, args) + ")");
    return NOT_STARTED;
}

// `value` in lower case, for the names VEXM_PLAY takes in any case.
std::string lower(std::string value) {
    for (char& c : value) c = ascii_lower(c);
    return value;
}

bool dos_name_char(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return c != 0 && std::strchr("!#$&'()-@^_`{}~", c) != nullptr;
}

bool dos_device(const std::string& base) {
    static const char* const devices[] = {"con", "prn", "aux", "nul", "clock$", "com1", "com2", "com3",
                                          "com4", "com5", "com6", "com7", "com8", "com9", "lpt1",
                                          "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};
    std::string b = lower(base);
    for (const char* d : devices)
        if (b == d) return true;
    return false;
}

}  // namespace

play_way play_choice(const char* value) {
    if (!value || !*value) return PLAY_AUTO;
    std::string v = lower(value);
    if (v == "native") return PLAY_NATIVE;
    if (v == "eduke32") return PLAY_EDUKE32;
    if (v == "dosbox") return PLAY_DOSBOX;
    return PLAY_PORT;
}

std::vector<std::string> port_args(const std::string& name, const std::string& folder, const std::string& grp,
                                   const char* map) {
    std::vector<std::string> args = {name, "-j", folder, "-nosetup"};
    if (!grp.empty()) args.insert(args.end(), {"-gamegrp", grp});
    if (map) args.insert(args.end(), {"-map", map});
    return args;
}

bool port_map_name(const std::string& name) {
    if (name.empty() || name[0] == '-') return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

bool dos_command_name(const std::string& word) {
    size_t point = word.find('.');
    std::string base = word.substr(0, point);
    std::string ext = point == std::string::npos ? "" : word.substr(point + 1);
    if (base.empty() || base.size() > 8) return false;
    if (point != std::string::npos && (ext.empty() || ext.size() > 3)) return false;
    for (char c : base + ext)
        if (!dos_name_char(c)) return false;  // a second point fails here too
    return !dos_device(base);
}

int dosbox_args(const std::string& prog, const char* map, std::vector<std::string>* out) {
    if (!dos_command_name(prog)) return 0;
    if (map && !dos_command_name(map)) return 1;
    std::string line = prog + (map ? std::string(" map ") + map : "");
    // Mounting "." keeps the host's path out of every DOS command; without
    // -conf DOSBox reads dosbox.conf here or the player's own settings. The
    // last command ends DOSBox when the game ends.
    *out = {"dosbox", "-c", "mount c .", "-c", "c:", "-c", line, "-c", "exit"};
    return -1;
}

std::string host_join(const std::string& dir, const std::string& name) {
    std::string s = dir;
    if (!s.empty() && s.back() != '/' && s.back() != '\\') s += '\\';   // not at a root
    s += name;
    std::vector<char> out(s.size() + 1);
    return prog_showpath(s.c_str(), out.data(), int(out.size()));
}

std::string printable(const std::string& text) {
    std::string s;
    for (unsigned char c : text) {
        if (c < 0x20 || c >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            s += hex;
        } else {
            // A path is shown as the player writes it: "\" stays one.
            if (c == '"') s += '\\';
            s += char(c);
        }
    }
    return s;
}

void launch_duke() {
    if (launchmap[0] == 0) return;
    const char* choice = std::getenv("VEXM_PLAY");
    play_way way = play_choice(choice);
    char start[PROGPATH] = "";
    f_getcwd(start, sizeof start);  // for a port named by a relative path

    // The directory change selects the drive, and only when the path names
    // one ("D:\DUKE3D", "D:DUKE3D"); the first letter of a relative path is
    // no drive.
    launch l;
    l.map = std::strcmp(launchmap, "nomap###") != 0 ? launchmap : nullptr;
    char here[PROGPATH];
    std::string where = dukedir;
    int r = NOT_STARTED;
    if (f_chdir(dukedir) != 0 || f_getcwd(here, sizeof here) != 0) {
        because(l, "its folder cannot be entered");
    } else {
        l.here = where = here;
        switch (way) {
            case PLAY_AUTO:
                if (!game_here(".")) {
                    because(l, "it holds neither DUKE3D.EXE nor DUKE3D.GRP with EDuke32 "
                               "(eduke32 in the folder or on PATH)");
                    break;
                }
                if ((r = native(l)) == REFUSED || (r = eduke32(l)) == REFUSED) break;
                r = dosbox(l);
                break;
            case PLAY_NATIVE: r = native(l); break;
            case PLAY_EDUKE32: r = eduke32(l); break;
            case PLAY_DOSBOX: r = dosbox(l); break;
            case PLAY_PORT: r = named_port(l, choice, start); break;
        }
    }
    if (r != REFUSED) {
        std::string text = "vexm: the game in \"" + printable(where) + "\" was not started";
        if (way != PLAY_AUTO) text += " with VEXM_PLAY=" + printable(choice);
        for (size_t i = 0; i < l.why.size(); ++i) text += (i ? "; " : ": ") + l.why[i];
        report(text);
    }
    prog_exit(1);
}
