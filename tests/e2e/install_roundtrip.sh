#!/usr/bin/env bash
# The real program in an X display: install for 1.4 and play the installed
# episode (the stand-in game records an empty command tail), start again and
# uninstall. The game folder, whose files carry upper-case names, must end
# byte for byte and name for name as it began.   install_roundtrip.sh BUILD
set -euo pipefail
build="$(cd "$1" && pwd)"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/deps.sh installs it)"; exit 1; }
done

work="$(mktemp -d)"
xvfb_pid=""
vexm_pid=""
cleanup() {
    [ -n "$vexm_pid" ] && kill "$vexm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$work/vexm.log" ] && cat "$work/vexm.log"; exit 1; }

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"

dist="$work/dist"
cp -a "$build/demo" "$dist"
printf '\000DUKE3D' >"$dist/vexm.kif"
cp -a "$dist/DUKE3D" "$work/before"

key() { xdotool key --delay 12 "$@"; }
# Keys pressed while the program types or pauses are dropped: after the
# least time a step takes, wait until vexm has used no processor time for a
# whole second (it is then blocked at a key wait), so a loaded machine only
# makes the test slower.
ticks() { awk '{ print $14 + $15 }' "/proc/$vexm_pid/stat" 2>/dev/null; }
settle() {
    sleep "$1"
    local last now
    last="$(ticks)"
    for _ in $(seq 30); do
        sleep 1
        now="$(ticks)"
        [ "$now" = "$last" ] && return 0
        last="$now"
    done
}
flag() { od -An -tu1 -N1 "$dist/vexm.kif" | tr -d ' '; }
wait_flag() {
    for _ in $(seq 300); do [ "$(flag)" = "$1" ] && return 0; sleep 0.1; done
    fail "the installed flag never became $1"
}
# Starts vexm in the distribution folder and lets the intro play.
start() {
    (cd "$dist" && exec ./vexm) >"$work/vexm.log" 2>&1 &
    vexm_pid=$!
    timeout 30 xdotool search --sync --name VEXMOOR >/dev/null || fail "no window"
    settle 8
}
# Main menu choice 1: the picture, three seconds, the dimming, the options.
installer() {
    key Return
    settle 8
}
finish() {
    for _ in $(seq 150); do kill -0 "$vexm_pid" 2>/dev/null || break; sleep 0.1; done
    local code=0
    wait "$vexm_pid" || code=$?
    vexm_pid=""
    [ "$code" = 0 ] || fail "vexm ended with $code"
}

# 1. Install for 1.4 and later, then play the installed episode.
start
installer
key 3
wait_flag 1
settle 1
key space
settle 4
d="$dist/DUKE3D"
[ -f "$d/vexm_bu/E1L1.MAP" ] && [ -f "$d/vexm_bu/DEFS.CON" ] || fail "the game's files were not saved"
cmp -s "$d/vexm_bu/E1L1.MAP" "$work/before/E1L1.MAP" || fail "the saved E1L1.MAP differs"
cmp -s "$d/E1L1.MAP" "$work/before/E1L1.MAP" && fail "E1L1.MAP was not replaced"
[ "$(ls "$d" | grep -ci '^e1l1\.map$')" = 1 ] || fail "E1L1.MAP sits beside a file of another case"
grep -q "1.4" "$d/defs.con" || fail "the 1.4 script set is not in place"
[ -f "$d/vexmdefs.con" ] || fail "the 1.3D script set is not under its own names"
key 1
settle 2
key y
finish
[ "$(cat "$d/tail.log")" = "[]" ] || fail "the game's command tail was $(cat "$d/tail.log")"

# 2. Start again and uninstall.
start
installer
key 4
settle 2
key y
wait_flag 0
settle 1
key space
settle 4
key Escape
settle 1
key Escape
finish
[ -e "$d/vexm_bu" ] && fail "the backup folder is still there"
rm "$d/tail.log"
diff -r "$work/before" "$d" || fail "the game folder is not as it was"
echo "install, play and uninstall: the game folder is as it was"
