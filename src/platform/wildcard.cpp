/*
 * Matches recursively, one pattern character at a time; a run of stars acts as one star that tries
 * every tail of the name, so "*.t?p" matches "A.TMP".
 */
#include "platform/wildcard.h"

#include "platform/platform.h"

bool wild_match(const char* pat, const char* name) {
    if (*pat == 0) return *name == 0;
    if (*pat == '*') {
        while (pat[1] == '*') ++pat;
        for (const char* n = name;; ++n) {
            if (wild_match(pat + 1, n)) return true;
            if (*n == 0) return false;
        }
    }
    if (*name == 0) return false;
    if (*pat != '?' && ascii_lower(*pat) != ascii_lower(*name)) return false;
    return wild_match(pat + 1, name + 1);
}
