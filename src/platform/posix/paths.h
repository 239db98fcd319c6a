// Host paths for the program's DOS-style paths, and what the POSIX host's
// files share. Only src/platform/posix includes this.
#pragma once

#include <string>
#include <vector>

// "\" and "/" separate parts; each part is the entry of exactly that name or
// else the first (in byte order) whose name matches it ignoring ASCII case.
// A last part that matches nothing is kept as written.
std::string host_path(const char* path);
// Lower-cases ASCII letters only.
std::string ascii_lower(std::string s);

// ---- the listings kept for lookups ignoring case ---------------------------
// A folder read for a lookup is kept (a few at a time) with its names in the
// order of their lower-case forms, and used again while the folder's
// modification time, change time and size stay what they were. The program's
// own changes keep a listing true without reading the folder again: the file
// services report each entry they create, remove or rename, right after
// doing so, with the host path that host_path gave them.
void path_cache_changed(const std::string& host);
// Calls fn for each entry of the folder `host_dir` named as one of `names`
// ignoring case, and for each temporary file of this program there, from
// the folder's listing (kept while the folder has not moved, else read in
// full and kept for the lookups that follow). The count, or -1 when the
// folder cannot be read.
int path_each_of(const std::string& host_dir, const char* const names[], int n,
                 void (*fn)(const char* name, void* ctx), void* ctx);
// path_cache_clear (host.h) forgets every listing.
long path_cache_scans();            // folders read in full so far

// ---- shared by the POSIX host's files ---------------------------------------
// A regular file, after links.
bool host_regular(const std::string& host);
// A handle on the current directory to come back to with fchdir; -1 when
// it cannot be had.
int open_here();
