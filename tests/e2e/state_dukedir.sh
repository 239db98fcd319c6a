#!/usr/bin/env bash
# The Duke directory is typed, stored and shown again after a restart:
# start vexm in a copy of the demo, choose menu option 3, type the game
# folder's path in lower case, quit; start again and compare the main menu
# (F12 screenshot) with the frame drawn headlessly for that directory.
#   state_dukedir.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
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

# The distribution, with the game folder under names in mixed case.
dist="$work/dist"
cp -R "$build/demo" "$dist"
rm -f "$dist"/vexm.kif "$dist"/vexm*.png
mkdir "$dist/Games"
mv "$dist/DUKE3D" "$dist/Games/Duke3D"

# A display of our own; DISPLAY must be set or SDL quietly goes off-screen.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# CPU time vexm has used so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$vexm_pid/stat" 2>/dev/null || echo gone; }
# Waits until vexm sits at a key wait: it uses no processor time then.
wait_idle() {
    local before after
    for _ in $(seq 60); do
        before="$(cpu_ticks)"
        sleep 0.4
        after="$(cpu_ticks)"
        [ "$before" = "$after" ] && return 0
    done
    echo "FAIL: vexm never waited for a key"
    exit 1
}
# Starts vexm in the distribution and waits through the intro (about 7 s).
start_vexm() {
    (cd "$dist" && exec ./vexm >"$work/out.log" 2>&1) &
    vexm_pid=$!
    timeout 30 xdotool search --sync --name VEXMOOR >/dev/null ||
        { echo "FAIL: no VEXMOOR window"; exit 1; }
    sleep 7
    wait_idle
}
finish_vexm() {
    for _ in $(seq 100); do kill -0 "$vexm_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$vexm_pid" 2>/dev/null && { echo "FAIL: vexm did not end"; exit 1; }
    local rc=0
    wait "$vexm_pid" || rc=$?
    vexm_pid=""
    [ "$rc" -eq 0 ] || { echo "FAIL: vexm ended with $rc"; cat "$work/out.log"; exit 1; }
}

start_vexm
xdotool type --delay 12 3
xdotool key --delay 12 Return
wait_idle
xdotool type --delay 12 'games/duke3d'
xdotool key --delay 12 Return
wait_idle
xdotool key --delay 12 Escape          # quit from the main menu
finish_vexm

stored="$(od -An -c "$dist/vexm.kif" | tr -s ' ')"
want="$(printf '\0GAMES/DUKE3D' | od -An -c | tr -s ' ')"
[ "$stored" = "$want" ] || { echo "FAIL: vexm.kif holds '$stored', wanted '$want'"; exit 1; }

start_vexm
xdotool key --delay 12 F12
for _ in $(seq 50); do [ -s "$dist/vexm0000.png" ] && break; sleep 0.1; done
sleep 0.2
xdotool key --delay 12 Escape
finish_vexm

[ -s "$dist/vexm0000.png" ] || { echo "FAIL: F12 left no screenshot"; exit 1; }
"$build/tools/expectframe" "$dist" "$work/expected.png" &&
    "$build/tools/expectframe" --compare "$work/expected.png" "$dist/vexm0000.png" ||
    { echo "FAIL: the main menu after the restart differs from the expected frame"; exit 1; }
echo "PASS"
