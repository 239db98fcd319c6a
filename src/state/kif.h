// What the readers and writers of vexm.kif share.
#pragma once

#include "vars/files.h"
inline constexpr char not_specified[] = "NOT SPECIFIED";

enum { PATH_MAX_CHARS = 28 };   // the longest path the directory screen takes
