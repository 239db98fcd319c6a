// DOS wildcards, the same on every host. Only src/platform includes this.
#pragma once

// "*" any run of characters, "?" one character; letters match ignoring
// ASCII case.
bool wild_match(const char* pattern, const char* name);
