// Opening a file by its host path for the PNG reader and writer, which the
// tools use without the rest of the platform.
#include "platform/host.h"

std::FILE* host_fopen(const char* path, const char* mode) { return std::fopen(path, mode); }
