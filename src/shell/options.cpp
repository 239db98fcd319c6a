// The command line: a game folder given from outside (a file manager passes
// a folder dropped on the program as the first argument), and --help.
#include "platform/platform.h"
#include "shell/launch.h"
#include "shell/shell.h"
#include "state/state.h"

#include <cstring>
#include <string>

namespace {

// Printed whole by --help or -h, which then end the program with 0.
const char* const usage =
    "Usage: vexm [PATH]\n"
    "       vexm --duke-dir PATH\n"
    "\n"
    "Installs the VEXMOOR episode into Duke Nukem 3D, removes it again, and plays\n"
    "it or the game's user maps. It reads loader.kaf and vexm.kgf from the current\n"
    "folder, else from its own folder, and keeps its settings in vexm.kif there\n"
    "(when it cannot write there, in the per-user folder: ~/.local/share/vexmoor,\n"
    "on Windows %APPDATA%\\vexmoor).\n"
    "\n"
    "  PATH, --duke-dir PATH  take the folder PATH as the Duke directory and store\n"
    "                         it: the game's folder, holding DUKE3D.EXE, or\n"
    "                         DUKE3D.GRP with EDuke32 (eduke32 there or on PATH)\n"
    "  --help                 show this text and end\n"
    "\n"
    "While no Duke directory is stored, vexm looks for the game at each start: in\n"
    "its folder and the one above, in every Steam library, in ~/GOG Games,\n"
    "in EDuke32's folder and the system's (on Windows, where the registry says the\n"
    "game was installed). Menu option 3 chooses another folder at any time.\n"
    "\n"
    "Environment: VEXM_PLAY=native, eduke32, dosbox or a port's program chooses\n"
    "how the game is started.\n";

// Never returns, so callers go on without an else: one line with the hint to --help, then exit
// code 1.
[[noreturn]] void refuse(const std::string& why) {
    prog_report(("vexm: " + why + " (vexm --help lists the options)").c_str());
    prog_exit(1);
}

// The folder the player gave: the game's folder by the one rule, and a path
// vexm.kif can keep. Ends the program with one line when it is not.
void check(const char* dir) {
    // The prefix of every refusal below, with the folder passed through printable so a control
    // byte shows as \xNN.
    std::string name = "\"" + printable(dir) + "\" is not taken as the Duke directory: ";
    // A non-null reason from dukedir_unfit is appended as it is, before the folder is looked at.
    if (const char* why = dukedir_unfit(dir)) {
        prog_report(("vexm: " + name + why).c_str());
        prog_exit(1);
    }
    // Any result but NO_FOLDER and NO_GAME lets the folder through.
    int r = game_in(dir);
    if (r == NO_FOLDER) {
        prog_report(("vexm: " + name + "it is not a folder that can be entered").c_str());
        prog_exit(1);
    }
    if (r == NO_GAME) {
        prog_report(("vexm: " + name +
                     "it holds neither DUKE3D.EXE nor DUKE3D.GRP with EDuke32 (eduke32 in the folder or on PATH)")
                        .c_str());
        prog_exit(1);
    }
}

}  // namespace

// After "--", every word is a folder, even "--help" or "-x".
const char* read_options(int argc, char** argv) {
    const char* dir = nullptr;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const char* given = nullptr;
        if (options && std::strcmp(a, "--") == 0) {
            options = false;
            continue;
        }
        // Help ends the program at once, so a folder given earlier is never checked.
        if (options && (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0)) {
            con_printf("%s", usage);
            prog_exit(0);
        }
        if (options && std::strcmp(a, "--duke-dir") == 0) {
            // "--duke-dir" as the last word has nothing to take.
            if (i + 1 == argc) refuse("--duke-dir needs a folder");
            given = argv[++i];
        } else if (options && std::strncmp(a, "--duke-dir=", 11) == 0) {
            given = a + 11;
        } else if (options && a[0] == '-' && a[1] != 0) {
            refuse("unknown option \"" + printable(a) + "\"");
        } else {
            given = a;
        }
        // A second folder in any form ends the program, e.g. "A --duke-dir=B" names both "A" and
        // "B".
        if (dir) refuse("one Duke directory at a time, not \"" + printable(dir) + "\" and \"" + printable(given) + "\"");
        dir = given;
    }
    // The folder is checked only once all words are read, so an unknown option or a second folder
    // is reported before the folder itself.
    if (dir) check(dir);
    return dir;
}
