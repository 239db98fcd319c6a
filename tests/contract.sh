#!/usr/bin/env bash
# The platform's contract holds: the include check passes on src/, and fails
# on a copy where a core file includes <SDL.h> or a backend's own header, or
# where a platform file outside the host folders includes a host header; the
# shipped vexm carries none of the test build's hooks.
#   tests/contract.sh SOURCE_DIR VEXM_BINARY
set -uo pipefail
srcdir="$1"; vexm="$2"
check="$srcdir/scripts/check-includes.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$check" "$srcdir/src" || fail "the include check finds faults in src/"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
for line in '#include <SDL.h>' '#include <unistd.h>' '#include "platform/posix/paths.h"' '#include "platform/backend.h"'; do
    rm -rf "$tmp/src"; cp -r "$srcdir/src" "$tmp/src"
    sed -i "1i $line" "$tmp/src/install/fileops.cpp"
    "$check" "$tmp/src" >/dev/null && fail "the include check lets $line into the core pass"
done
# Inside the platform only the host folders take host headers, only sdl/
# takes SDL, and a folder's own headers stay in it.
refused() {  # FILE LINE
    rm -rf "$tmp/src"; cp -r "$srcdir/src" "$tmp/src"
    sed -i "1i $2" "$tmp/src/platform/$1"
    "$check" "$tmp/src" >/dev/null && fail "the include check lets $2 into src/platform/$1 pass"
}
refused sdl/clock.cpp '#include <unistd.h>'
refused sdl/desktop.cpp '#include <windows.h>'
refused sdl/shot.cpp '#include <sys/stat.h>'
refused sdl/window.cpp '#include "platform/posix/paths.h"'
refused headless/headless.cpp '#include <unistd.h>'
refused headless/headless.cpp '#include <SDL.h>'
refused png/png.cpp '#include <fcntl.h>'
refused program.cpp '#include <unistd.h>'
refused display.cpp '#include "platform/sdl/sdl.h"'
at_home() {  # FILE LINE
    rm -rf "$tmp/src"; cp -r "$srcdir/src" "$tmp/src"
    sed -i "1i $2" "$tmp/src/platform/$1"
    "$check" "$tmp/src" || fail "the include check refuses $2 in src/platform/$1"
}
at_home sdl/clock.cpp '#include <SDL.h>'
at_home posix/files.cpp '#include <termios.h>'
at_home posix/files.cpp '#include "platform/posix/paths.h"'

# Without the hooks each one is an inline constant, which an unoptimised
# build may still emit as a weak symbol; a hook itself would be a strong one.
hooks="$(nm -C --defined-only "$vexm" | grep -v ' [Ww] ' |
    grep -E 'fault_at|fault_ops|dfree_override|mem_fail_at|readonly_file|files_close_all|hook_|headless_')"
[ -z "$hooks" ] || fail "the shipped vexm carries test hooks: $hooks"
echo "contract: include check and symbol table as they should be"
