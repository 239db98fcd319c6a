// The files and folders the program knows by name, spelled once.
#pragma once

inline constexpr char art_name[] = "loader.kaf";      // the pictures, in the start folder
inline constexpr char kif_name[] = "vexm.kif";        // the install state, in the start folder
inline constexpr char group_name[] = "vexm.kgf";      // the episode's files, in the start folder
inline constexpr char backup_dir[] = "vexm_bu";       // the game's saved files, in the Duke directory
inline constexpr char backup_list[] = "vexm.lst";     // what the backup folder holds, in it
inline constexpr char game_exe[] = "duke3d.exe";      // the game, in the Duke directory
inline constexpr char game_grp[] = "duke3d.grp";      // the game's own archive, in the Duke directory
inline constexpr char eduke32_name[] = "eduke32";     // the source port, in the Duke directory or on PATH
