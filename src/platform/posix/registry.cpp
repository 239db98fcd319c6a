// A POSIX host has no registry.
#include "platform/platform.h"

int host_registry(const char*, const char*, int, char*, int) { return REG_NONE; }
