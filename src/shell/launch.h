// Starting the game as the program ends (the exit handler launch_duke): the
// ways there are to start it, the order they are tried in, the player's own
// choice, and the arguments the game gets on each way.
//
// Without a choice the ways are tried in this order, in the Duke directory:
//   1. duke3d.exe itself, when the host can run it;
//   2. EDuke32 (eduke32 in the Duke directory, else on PATH), which plays the
//      game's archive duke3d.grp, named to it, and the episode's loose files;
//   3. DOSBox, for a DOS duke3d.exe.
// VEXM_PLAY=native, eduke32 or dosbox takes that way alone; any other value
// names a port's program (a path, or a name on PATH), started as EDuke32 is.
#pragma once

#include <string>
#include <vector>

enum play_way { PLAY_AUTO, PLAY_NATIVE, PLAY_EDUKE32, PLAY_DOSBOX, PLAY_PORT };

// The way a value of VEXM_PLAY asks for (null or empty: PLAY_AUTO). The
// three names are taken in any case.
play_way play_choice(const char* value);

// A port's argument list: its program name `name`, "-j" and the Duke
// directory (a host path), "-nosetup"; "-gamegrp" and the game's archive
// `grp` as named on disk when the folder holds it ("" when not), since
// EDuke32 otherwise plays the archive its settings remember; and for a user
// map "-map" and the map's name. `map` is null for the installed episode.
std::vector<std::string> port_args(const std::string& name, const std::string& dukedir, const std::string& grp,
                                   const char* map);
// True when a port takes `name` as a map name and nothing else: it does not
// start with "-" (an option) and holds no control character.
bool port_map_name(const std::string& name);

// True when `word` goes into a DOS command line as a file name and nothing
// else: a DOS 8.3 name (1 to 8 characters, then optionally a point and 1 to
// 3 more) of ASCII letters, digits and ! # $ & ' ( ) - @ ^ _ ` { } ~, and
// not a DOS device (CON, NUL, COM1, ...). This differs from the group file's
// rule (grp_plain_name), which only has to keep a name inside its folder:
// here "%" would expand a DOS variable and a device name would open the
// device, while "#", the group's padding byte, is harmless.
bool dos_command_name(const std::string& word);
// DOSBox's argument list: mount the current directory (the Duke directory)
// as C:, run `prog` (the program file's name on disk) with "map" and `map`
// for a user map, and end. -1 when the list was built, else which word
// cannot be passed safely: 0 `prog`, 1 `map`.
int dosbox_args(const std::string& prog, const char* map, std::vector<std::string>* out);

// `dir` and `name` (a path relative to it) joined, as the host writes paths.
std::string host_join(const std::string& dir, const std::string& name);

// `text` fit for a one-line message: control and non-ASCII bytes as \xNN,
// quotes escaped; a backslash stays as it is ("C:\GAMES\DUKE3D").
std::string printable(const std::string& text);
