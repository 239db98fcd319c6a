# The end-to-end helpers of tests/e2e/lib.sh for the Windows build: the same
# private X display, key waits and screenshots, with vexm.exe started under
# Wine. Wine's own messages stay out of the program's output.
#
#   source "$(dirname "$0")/wine_lib.sh"
#   wine_init BUILD_DIR          # as e2e_init, for a Windows build folder
#   wine_start DIR               # vexm.exe started in DIR under Wine, its window found
#   wine_expectframe ARGS...     # the Windows expectframe.exe
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="${WINEPREFIX:-$HOME/.cache/vexm-mingw/wine}"

wine_init() {
    E2E_BUILD="$(cd "$1" && pwd)" || e2e_fail "no build folder $1"
    for tool in Xvfb xdotool wine; do
        command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (scripts/windows-deps.sh installs it)"
    done
    [ -f "$E2E_BUILD/vexm.exe" ] || e2e_fail "no $E2E_BUILD/vexm.exe"
    [ -d "$E2E_BUILD/demo" ] || e2e_fail "no $E2E_BUILD/demo"
    [ -d "$WINEPREFIX" ] || e2e_fail "no Wine prefix $WINEPREFIX (scripts/windows-deps.sh makes it)"
    E2E_TMP="$(mktemp -d)"
    trap e2e_cleanup EXIT
    trap 'exit 1' INT TERM HUP
    # Wine's desktop process stays on the X display it was started on for as
    # long as the Wine server: scripts/windows.sh keeps one server for all
    # the tests, and one display for them (VEXM_WINE_DISPLAY). Alone, a
    # test has a display of its own.
    if [ -n "${VEXM_WINE_DISPLAY:-}" ]; then
        export DISPLAY="$VEXM_WINE_DISPLAY"
        unset WAYLAND_DISPLAY SDL_VIDEODRIVER
    else
        e2e_display
    fi
}

wine_expectframe() { wine "$E2E_BUILD/tools/expectframe.exe" "$@" 2>/dev/null; }

# As e2e_start, for vexm.exe (or the program $2) in DIR.
wine_start() {
    E2E_DIR="$1"
    local prog="${2:-vexm.exe}"
    (cd "$E2E_DIR" && exec wine "$prog") >"$E2E_TMP/vexm.out" 2>"$E2E_TMP/vexm.err" </dev/null &
    E2E_PID=$!
    local i
    for ((i = 0; i < 300; i++)); do
        xdotool search --name '^VEXMOOR$' >/dev/null 2>&1 && return 0
        e2e_activity >/dev/null || e2e_fail "vexm.exe ended before its window appeared"
        sleep 0.2
    done
    e2e_fail "the window VEXMOOR did not appear within 60 s"
}

# Under Wine the main thread wakes many times a second even at a key wait,
# so only processor time tells: vexm is at a key wait once its threads have
# used none for two seconds (the drawing thread included).
e2e_activity() {
    local stat
    stat="$(cat "/proc/$E2E_PID/stat" 2>/dev/null)" || return 1
    set -- ${stat##*") "}
    case "$1" in Z | X) return 1 ;; esac
    echo "$((${12} + ${13}))"
}

e2e_idle() {
    local least="${1:-0}" last now i still=0
    [ -n "$E2E_PID" ] || e2e_fail "e2e_idle: vexm.exe is not running"
    sleep "$least"
    last="$(e2e_activity)" || e2e_fail "vexm.exe ended where a key wait was expected"
    for ((i = 0; i < 40; i++)); do
        sleep 1
        now="$(e2e_activity)" || e2e_fail "vexm.exe ended where a key wait was expected"
        if [ "$now" = "$last" ]; then
            still=$((still + 1))
            [ "$still" -ge 2 ] && return 0
        else
            still=0
        fi
        last="$now"
    done
    e2e_fail "vexm.exe did not come to a key wait within $((least + 40)) s"
}
