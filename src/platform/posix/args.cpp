// The program's arguments on a POSIX host: the bytes it was given, as they are.
#include "platform/platform.h"

void prog_args(int*, char***) {}
