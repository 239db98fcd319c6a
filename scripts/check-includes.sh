#!/usr/bin/env bash
# The program above the platform knows its host only through the platform's
# contract: no file under src/ outside src/platform includes SDL, a POSIX or
# Windows header, or a platform header other than platform/platform.h.
# Prints each offending line and ends with 1 when there is one.
#   scripts/check-includes.sh [SRC_DIR]
set -uo pipefail
src="${1:-$(dirname "$0")/../src}"
host='SDL[^">]*|unistd\.h|fcntl\.h|dirent\.h|termios\.h|strings\.h|pthread\.h|dlfcn\.h|poll\.h|pwd\.h|grp\.h|spawn\.h|sched\.h|semaphore\.h|libgen\.h|glob\.h|fnmatch\.h|sys/[^">]*|netinet/[^">]*|arpa/[^">]*|windows\.h|winbase\.h|io\.h|direct\.h|shlobj\.h'
found="$(find "$src" -path "$src/platform" -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($host)[\">]|^[[:space:]]*#[[:space:]]*include[[:space:]]*\"platform/" |
    grep -v '"platform/platform\.h"')"
if [ -n "$found" ]; then
    echo "Files outside src/platform that reach past the platform's contract:"
    echo "$found"
    exit 1
fi
exit 0
