#!/usr/bin/env bash
# The shipped vexm.exe carries none of the test build's hooks, as on Linux.
#   contract_exe.sh VEXM_EXE
set -uo pipefail
hooks="$(x86_64-w64-mingw32-nm -C "$1" | grep -E 'fault_at|fault_ops|dfree_override|mem_fail_at|readonly_file|files_close_all|hook_|headless_')"
[ -z "$hooks" ] || { echo "FAIL: vexm.exe carries test hooks: $hooks" >&2; exit 1; }
echo "contract: vexm.exe has no test hook"
