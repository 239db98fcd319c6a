#!/usr/bin/env bash
# A DOS copy of the game starts through DOSBox: the program's exit launch
# (launch_duke, its DOSBox way, prog_exec) runs for real on a stand-in
# DUKE3D.EXE built with nasm, which writes the command tail DOS gave it into
# TAIL.TXT. A map name that DOS would read as more than a name starts nothing
# and ends the program with exit code 1.
#   dosbox_launch.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
src="$(cd "$(dirname "$0")/../.." && pwd)"
for tool in dosbox nasm; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/deps.sh installs it)"; exit 1; }
done

tmp="$(mktemp -d /tmp/vexm-dosbox-XXXXXX)"
trap 'rm -rf "$tmp"' EXIT
game="$tmp/GAME"
mkdir -p "$game" "$tmp/home"
nasm -f bin -o "$game/DUKE3D.EXE" "$src/tests/dos/duke3d.asm"
# DOSBox writes its own configuration under HOME on its first start, and
# needs no screen or sound device here.
export HOME="$tmp/home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

passed=0 failed=0
launch() {  # REQUEST: runs the exit launch, output in out.log and err.log
    rm -f "$game/TAIL.TXT"
    rc=0
    (cd "$tmp" && timeout 120 "$build/tests/launch_for_real" "$game" "$1") \
        >"$tmp/out.log" 2>"$tmp/err.log" || rc=$?
}
expect_tail() {  # REQUEST TAIL
    launch "$1"
    if [ "$rc" -ne 0 ] || [ ! -f "$game/TAIL.TXT" ]; then
        echo "FAIL: request '$1' did not start the stand-in through DOSBox (exit $rc)"
        cat "$tmp/out.log" "$tmp/err.log"
        failed=$((failed + 1))
        return
    fi
    local tail
    tail="$(cat "$game/TAIL.TXT"; echo x)"
    tail="${tail%x}"
    if [ "$tail" != "$2" ]; then
        echo "FAIL: request '$1' gave the command tail '$tail', expected '$2'"
        failed=$((failed + 1))
    else
        passed=$((passed + 1))
    fi
}

expect_tail "E1L1.MAP" " map E1L1.MAP"
expect_tail "my~map.map" " map my~map.map"
expect_tail "nomap###" ""

# A newline would start a second DOS command after the game, here one that
# writes a file P.
launch $'A\nECHO>..\\P'
if [ "$rc" -ne 1 ] || [ -e "$game/TAIL.TXT" ] || ls "$tmp" "$game" | grep -qi '^p$'; then
    echo "FAIL: the hostile map name started something (exit $rc)"
    failed=$((failed + 1))
elif ! grep -qF 'map name "A\x0AECHO>..\P"' "$tmp/err.log"; then
    echo "FAIL: no message naming the refused map:"
    cat "$tmp/err.log"
    failed=$((failed + 1))
else
    passed=$((passed + 1))
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
