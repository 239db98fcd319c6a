// What the readers and writers of vexm.kif share.
#pragma once

#include "vars/files.h"

// Text mode, the message on standard output, exit code 1.
[[noreturn]] void kif_fatal(const char* msg);
