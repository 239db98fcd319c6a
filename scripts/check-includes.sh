#!/usr/bin/env bash
# The program knows its host only through the platform, and the platform
# knows it only in its host folders:
#  - no file under src/ outside src/platform includes SDL, a POSIX or
#    Windows header, or a platform header other than platform/platform.h;
#  - inside src/platform, only the host folders (posix/, win32/) include
#    POSIX or Windows headers, only sdl/ includes SDL, and a folder's own
#    headers (posix/paths.h, sdl/sdl.h, ...) are included only in that
#    folder; png/png.h serves the whole platform.
# Prints each offending line and ends with 1 when there is one.
#   scripts/check-includes.sh [SRC_DIR]
set -uo pipefail
src="${1:-$(dirname "$0")/../src}"
inc='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'
sdl='SDL[^">]*'
host='unistd\.h|fcntl\.h|dirent\.h|termios\.h|strings\.h|pthread\.h|dlfcn\.h|poll\.h|pwd\.h|grp\.h|spawn\.h|sched\.h|semaphore\.h|libgen\.h|glob\.h|fnmatch\.h|sys/[^">]*|netinet/[^">]*|arpa/[^">]*|[Ww]indows\.h|winbase\.h|winnt\.h|winuser\.h|shellapi\.h|shlobj\.h|mmsystem\.h|timeapi\.h|io\.h|direct\.h|conio\.h|process\.h|share\.h'
hosts='posix|win32'
status=0

# Lines of the files under $1 (find arguments follow) matching $2, less
# those matching $3.
lines() {
    local dir="$1" pattern="$2" allowed="$3"
    shift 3
    find "$dir" "$@" \( -name '*.cpp' -o -name '*.h' \) -print0 |
        xargs -0 -r grep -nHE "$pattern" | { [ -n "$allowed" ] && grep -vE "$allowed" || cat; }
}
refuse() {
    [ -z "$2" ] && return
    echo "$1"
    echo "$2"
    status=1
}

refuse "Files outside src/platform that reach past the platform's contract:" \
    "$(lines "$src" "$inc($sdl|$host)[\">]|$inc\"?platform/" '"platform/platform\.h"' \
        -path "$src/platform" -prune -o)"

p="$src/platform"
[ -d "$p" ] || exit $status
refuse "Files in src/platform outside its host folders that include a host header:" \
    "$(lines "$p" "$inc($host)[\">]" '' -path "$p/posix" -prune -o -path "$p/win32" -prune -o)"
refuse "Files in src/platform outside sdl/ that include SDL:" \
    "$(lines "$p" "$inc($sdl)[\">]" '' -path "$p/sdl" -prune -o)"
for dir in "$p"/*/; do
    name="$(basename "$dir")"
    [ "$name" = png ] && continue
    refuse "Files outside src/platform/$name that include its own headers:" \
        "$(lines "$p" "${inc}platform/$name/" '' -path "$p/$name" -prune -o)"
done
exit $status
