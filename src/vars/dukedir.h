// The Duke directory's form, in one place: how much the program keeps, what
// the directory screen lets a player type, the text that means "no folder
// known", and the shortened form a screen draws when the path is too long
// for its field.
#pragma once

#include "platform/platform.h"

// Room for the Duke directory and its terminator: a path of any length the
// host's file services take. Detection and the command line store such
// paths; the directory screen types far shorter ones.
enum { DUKEDIR_SIZE = F_MAXPATH };

// The directory screen's editor: at most 28 characters, each of codes 32..94
// (lower case is turned into upper case as it is typed), drawn 4 pixels apart
// from x 104; a character is taken while the next cell starts left of the
// bound, so the 28th is the last.
enum { TYPED_MAX = 28, EDIT_X = 104, EDIT_BOUND = EDIT_X + 4 * TYPED_MAX - 1 };
constexpr bool typed_char(int c) { return c >= 32 && c <= 94; }

// The Duke directory's text while no folder is known.
inline constexpr char not_specified[] = "NOT SPECIFIED";

// Whether `dir` can be kept as the Duke directory and read back from
// vexm.kif unchanged: 1 to DUKEDIR_SIZE - 1 bytes, none of them a line feed,
// a carriage return or a byte 26 (the file's reader ends or skips the path
// there), and not the text that means no folder. Null when it can, else why
// not, in a few words.
const char* dukedir_unfit(const char* dir);

// `dir` as a screen draws it in a field of `cells` character cells: in
// upper case, each character the font has no glyph for (every
// character outside ASCII is one) as "?". A path that does not fit keeps its
// beginning and its end, the folder's own name, with "..." between, e.g.
// "/HOME/BO...NUKEM 3D/GAMEROOT" (a field of fewer than 8 cells shows the
// beginning alone). `out` holds cells + 1 bytes.
void dukedir_shown(char* out, int cells, const char* dir);
