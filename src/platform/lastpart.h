// A path's last part, the same on every host. Only src/platform includes this.
#pragma once

#include <string>

// `path` cut after its last separator ("/" or "\"): the folder part with
// that separator ("" when there is none) and the last part. False when the
// last part cannot name an entry exactly: empty, "." or "..".
bool last_part(const char* path, std::string* dir, std::string* name);
