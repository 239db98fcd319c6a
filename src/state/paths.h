// Paths as the program builds them: a folder, "\" and a name. One size fits
// every path the program makes: a Duke directory of any length it can hold
// (DUKEDIR_SIZE), "\vexm_bu\" and a file name of up to 255 characters.
#pragma once

#include "vars/vars.h"

enum { PATHLEN = DUKEDIR_SIZE + 10 + vexmoor::MAPNAME };

// `out` (PATHLEN bytes) = `dir`, "\" and `name`; just `name` when `dir` is
// empty. 0; or -1, with `out` empty, when that would not fit.
int joinpath(char* out, const char* dir, const char* name);

// joinpath with the Duke directory, read up to its buffer's end even when it
// holds no terminator (then -1).
int dukepath(char* out, const char* name);
