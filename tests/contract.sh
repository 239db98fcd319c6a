#!/usr/bin/env bash
# The platform's contract holds: the include check passes on src/, and fails
# on a copy where a core file includes <SDL.h> or a backend's own header;
# the shipped vexm carries none of the test build's hooks.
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
# Inside the platform the same lines are at home.
rm -rf "$tmp/src"; cp -r "$srcdir/src" "$tmp/src"
sed -i '1i #include <SDL.h>' "$tmp/src/platform/sdl/clock.cpp"
"$check" "$tmp/src" || fail "the include check refuses SDL inside the platform"

# Without the hooks each one is an inline constant, which an unoptimised
# build may still emit as a weak symbol; a hook itself would be a strong one.
hooks="$(nm -C --defined-only "$vexm" | grep -v ' [Ww] ' |
    grep -E 'fault_at|fault_ops|dfree_override|mem_fail_at|readonly_file|files_close_all|hook_|headless_')"
[ -z "$hooks" ] || fail "the shipped vexm carries test hooks: $hooks"
echo "contract: include check and symbol table as they should be"
