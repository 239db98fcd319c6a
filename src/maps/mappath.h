// Paths into the Duke directory.
#pragma once

// `out` = the Duke directory, "\" and `name`. 0; or -1, with `out` empty,
// when that would not fit in `size` bytes (the directory is read up to its
// buffer's end even when it holds no terminator).
int dukepath(char* out, int size, const char* name);
