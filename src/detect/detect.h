// Finding the game on the host when no Duke directory is known: the places
// players' copies live, in order, and the first that holds the game by the
// one rule (game_in). Detection reads folder names and Steam's library
// files and nothing else; it never writes into a folder it looks at.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The library folders listed in the text of a Steam libraryfolders.vdf, in
// the file's order: the "path" of each numbered entry of "libraryfolders",
// or in the older form the value of each numbered key. Any text is read
// without harm: what is not such an entry is passed over, and at most
// VDF_MOST folders are taken.
enum { VDF_MOST = 64 };
std::vector<std::string> vdf_libraries(const char* text, size_t size);
// The same for the file at `path`, of which at most VDF_READ bytes are
// read (a library of 20,000 games takes some 600 KB); nothing when it cannot
// be read.
enum { VDF_READ = 4 << 20 };
std::vector<std::string> vdf_file(const char* path);

// The places to look, in order: the folder vexm was started from and the
// folder above it; then, on a host without a registry, every Steam
// installation's libraries, GOG's folder in the home folder, EDuke32's own
// folder and the system's; on Windows, the places the registry names.
std::vector<std::string> game_places();

// The registry's places, read through `reg` (host_registry's shape): the
// install folders that Steam's, GOG's and ZOOM Platform's entries name, in
// both views, then C:\DUKE3D and C:\GAMES\DUKE3D. None when `reg` says the
// host has no registry.
using reg_reader = int (*)(const char* key, const char* name, int view, char* value, int size);
std::vector<std::string> registry_places(reg_reader reg);

// `path` with each part spelled as the entry on disk is: the file services
// find names ignoring case, the player sees them as they are.
std::string own_case(const std::string& path);

// The first of the places that holds the game, in its own case; "" when none.
std::string find_game();

// At start-up, with no Duke directory known: takes the folder find_game
// gives as if it had been typed, and stores it in vexm.kif. When vexm.kif
// cannot be written (a read-only folder) the folder is still used for this
// run. Nothing changes when nothing is found.
void detect_dukedir();
