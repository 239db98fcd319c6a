#!/usr/bin/env bash
# Without a display the program says so in one line and ends with exit code
# 1, instead of running where nobody can see it. A video driver named in
# SDL_VIDEODRIVER is taken as asked; a request to quit (as closing the window
# sends) ends the program at its next key wait with exit code 0.
source "$(dirname "$0")/lib.sh"
e2e_init "$1" nodisplay
e2e_demo run
cd "$E2E_TMP/run" || exit 1

refused() {  # WHAT, then the environment to run in
    local what="$1" status lines
    shift
    env "$@" ./vexm >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null
    status=$?
    lines="$(wc -l <"$E2E_TMP/err")"
    [ "$status" -eq 1 ] || e2e_fail "$what: exit code $status, not 1"
    [ "$lines" -eq 1 ] || e2e_fail "$what: $lines lines on standard error: $(cat "$E2E_TMP/err")"
    [ ! -s "$E2E_TMP/out" ] || e2e_fail "$what: output $(cat "$E2E_TMP/out")"
    echo "$what: $(cat "$E2E_TMP/err")"
}

refused "no DISPLAY" -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER
# A display number no server answers on.
n=4091
while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
refused "display :$n" -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=":$n"

SDL_VIDEODRIVER=dummy ./vexm >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null &
E2E_PID=$!
sleep 1
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "SDL_VIDEODRIVER=dummy: the program did not run"
kill -TERM "$E2E_PID"
e2e_wait_exit 15
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "quit request: exit code $E2E_STATUS, not 0"
[ ! -e DUKE3D/tail.log ] || e2e_fail "quit request: the game was started"
echo "PASS"
