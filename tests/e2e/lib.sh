# Helpers for the end-to-end tests: a private X display, a fresh copy of the
# demo distribution, the real vexm started in it and driven with xdotool, its
# F12 screenshots and its exit code. Everything started here is stopped, and
# every temporary file removed, however a test ends.
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_init BUILD_DIR [nodisplay]  # display up (unless asked not), $E2E_TMP made, cleanup armed
#   e2e_demo NAME               # a copy of BUILD_DIR/demo in $E2E_TMP/NAME
#   e2e_start DIR [PROGRAM]     # vexm (or PROGRAM) started in DIR, its window found
#   e2e_idle LEAST              # after LEAST seconds, waits until vexm is blocked at a key wait
#   e2e_keys KEY...             # xdotool key names: Down Return Escape F12 ...
#   e2e_type TEXT               # ordinary characters (no newline: use e2e_keys Return)
#   e2e_shot                    # F12; the new screenshot's path in $E2E_SHOT
#   e2e_wait_exit SECS          # waits for vexm to end; its exit code in $E2E_STATUS
#   e2e_release OUT [ARG...]    # scripts/release.sh on the demo data, version 9.8, packages in OUT
#   e2e_unpack ARCHIVE DIR      # a .tar.gz or .zip unpacked into DIR, made fresh
#   e2e_exact_files DIR FILE... # DIR holds exactly these files (paths under DIR)
#
# Keys pressed while the program types text, fades or pauses are dropped, as
# on the original: call e2e_idle before every key that matters and before a
# screenshot, never a fixed sleep. A loaded machine then makes a test
# slower, not flaky; the time limits here only bound a failure.

set -u

E2E_SRC="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
E2E_BUILD=""
E2E_TMP=""
E2E_XVFB=""
E2E_PID=""
E2E_DIR=""
E2E_STATUS=""
E2E_SHOT=""

e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -n "$E2E_TMP" ] && [ -s "$E2E_TMP/vexm.err" ]; then
        echo "--- vexm's standard error:" >&2
        cat "$E2E_TMP/vexm.err" >&2
    fi
    exit 1
}

e2e_cleanup() {
    if [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; then
        kill -KILL "$E2E_PID" 2>/dev/null
        wait "$E2E_PID" 2>/dev/null
    fi
    if [ -n "$E2E_XVFB" ]; then
        kill "$E2E_XVFB" 2>/dev/null
        wait "$E2E_XVFB" 2>/dev/null
    fi
    [ -n "$E2E_TMP" ] && rm -rf "$E2E_TMP"
    return 0
}

# The tool that draws the frames the program must show, on the headless
# platform, and compares pictures.
e2e_expectframe() { "$E2E_BUILD/tools/expectframe" "$@"; }

e2e_init() {
    E2E_BUILD="$(cd "$1" && pwd)" || e2e_fail "no build folder $1"
    for tool in Xvfb xdotool xwininfo; do
        command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (scripts/deps.sh installs it)"
    done
    [ -x "$E2E_BUILD/vexm" ] || e2e_fail "no $E2E_BUILD/vexm"
    [ -d "$E2E_BUILD/demo" ] || e2e_fail "no $E2E_BUILD/demo"
    E2E_TMP="$(mktemp -d)"
    trap e2e_cleanup EXIT
    trap 'exit 1' INT TERM HUP
    # A made-up home: with no folder stored, vexm looks for the game in the
    # home folder's places, and must not find the one of whoever runs this.
    export HOME="$E2E_TMP/home"
    unset XDG_CONFIG_HOME XDG_DATA_HOME
    [ "${2:-}" = nodisplay ] || e2e_display
}

# Xvfb picks a free display number itself and writes it to a pipe once it
# accepts connections; DISPLAY is set to it, so the program can never fall
# back to drawing nowhere. With -noreset the server does not restart (and
# turn connections away for a moment) whenever its last client leaves.
e2e_display() {
    local fifo="$E2E_TMP/displayfd" num=""
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_XVFB=$!
    read -r -t 20 num <"$fifo" || true
    [ -n "$num" ] || { cat "$E2E_TMP/xvfb.log" >&2; e2e_fail "Xvfb did not start"; }
    export DISPLAY=":$num"
    unset WAYLAND_DISPLAY SDL_VIDEODRIVER
}

e2e_demo() {
    cp -rL "$E2E_BUILD/demo" "$E2E_TMP/$1" || e2e_fail "cannot copy the demo distribution"
}

e2e_start() {
    E2E_DIR="$1"
    local prog="${2:-./vexm}"
    (cd "$E2E_DIR" && exec "$prog") >"$E2E_TMP/vexm.out" 2>"$E2E_TMP/vexm.err" </dev/null &
    E2E_PID=$!
    # Keys sent before the window exists are lost. A search fails outright
    # when a window it looks at goes away meanwhile (as SDL's short-lived
    # windows do), so it is tried again until the window is there.
    local i
    for ((i = 0; i < 150; i++)); do
        xdotool search --name '^VEXMOOR$' >/dev/null 2>&1 && return 0
        e2e_activity >/dev/null || e2e_fail "vexm ended before its window appeared"
        sleep 0.2
    done
    e2e_fail "the window VEXMOOR did not appear within 30 s"
}

# What vexm has done so far: the processor time of all its threads (utime
# and stime, in clock ticks) and the times its main thread gave up the
# processor (it sleeps through every refresh of a pause, even one that uses
# too little time to show in the ticks). Fails once vexm has ended.
e2e_activity() {
    local stat switches
    stat="$(cat "/proc/$E2E_PID/stat" 2>/dev/null)" || return 1
    # The fields after the name: the state, then utime 12th and stime 13th.
    set -- ${stat##*") "}
    case "$1" in Z | X) return 1 ;; esac
    switches="$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$E2E_PID/status" 2>/dev/null)"
    echo "$((${12} + ${13})) $switches"
}

# Waits LEAST seconds (what the step takes at the least, which also covers a
# key still on its way), then until vexm has done nothing for a whole
# second: no processor time, and its main thread neither slept nor woke, as
# it does at every refresh of a pause. It is then blocked at a key wait.
e2e_idle() {
    local least="${1:-0}" last now i
    [ -n "$E2E_PID" ] || e2e_fail "e2e_idle: vexm is not running"
    sleep "$least"
    last="$(e2e_activity)" || e2e_fail "vexm ended where a key wait was expected"
    for ((i = 0; i < 30; i++)); do
        sleep 1
        now="$(e2e_activity)" || e2e_fail "vexm ended where a key wait was expected"
        [ "$now" = "$last" ] && return 0
        last="$now"
    done
    e2e_fail "vexm did not come to a key wait within $((least + 30)) s"
}

e2e_keys() { xdotool key --delay 40 "$@"; }
e2e_type() { xdotool type --delay 20 "$1"; }

# The number of screenshots in the program's folder.
e2e_shots() {
    local n=0 f
    for f in "$E2E_DIR"/vexm[0-9][0-9][0-9][0-9].png; do [ -e "$f" ] && n=$((n + 1)); done
    echo "$n"
}

e2e_shot() {
    local before want i
    before="$(e2e_shots)"
    want="$(printf '%s/vexm%04d.png' "$E2E_DIR" "$before")"
    xdotool key F12
    # The picture appears under its name only once it is complete.
    for ((i = 0; i < 300; i++)); do
        [ -e "$want" ] && { E2E_SHOT="$want"; return 0; }
        sleep 0.1
    done
    e2e_fail "F12 left no $want"
}

e2e_wait_exit() {
    local secs="$1" i
    for ((i = 0; i < secs * 10; i++)); do
        kill -0 "$E2E_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$E2E_PID" 2>/dev/null && e2e_fail "vexm did not end within $secs s"
    wait "$E2E_PID"
    E2E_STATUS=$?
    E2E_PID=""
}

# The demo in $E2E_TMP/dist with vexm.kif naming its game folder DUKE3D (not
# installed), and that folder as it began kept in $E2E_TMP/before.
e2e_game_dist() {
    e2e_demo dist
    printf '\000DUKE3D' >"$E2E_TMP/dist/vexm.kif"
    cp -a "$E2E_TMP/dist/DUKE3D" "$E2E_TMP/before"
}
# Byte 0 of that vexm.kif: the installed flag.
e2e_flag() { od -An -tu1 -N1 "$E2E_TMP/dist/vexm.kif" | tr -d ' '; }
# vexm started there, past the intro, main menu choice 1: the installer's
# picture, its pause, the dimming and its options.
e2e_installer() {
    e2e_start "$E2E_TMP/dist"
    e2e_idle 7
    e2e_keys Return
    e2e_idle 4
}

# The release command with a fixed version and time, so that two runs must
# give the same bytes; its messages are shown when it fails.
e2e_release() {
    local out="$1"; shift
    SOURCE_DATE_EPOCH=1700000000 "$E2E_SRC/scripts/release.sh" --version 9.8 --out "$out" "$@" \
        >"$E2E_TMP/release.log" 2>&1 || { cat "$E2E_TMP/release.log" >&2; e2e_fail "the release into $out failed"; }
}

e2e_unpack() {
    rm -rf "$2" && mkdir -p "$2" || e2e_fail "cannot make $2"
    case "$1" in
        *.zip) unzip -q "$1" -d "$2" ;;
        *) tar -xzf "$1" -C "$2" ;;
    esac || e2e_fail "cannot unpack $1"
}

e2e_exact_files() {
    local dir="$1" want got; shift
    want="$(printf '%s\n' "$@" | sort)"
    got="$(cd "$dir" && find . -type f -o -type l | sed 's|^\./||' | sort)"
    [ "$got" = "$want" ] || e2e_fail "$dir does not hold exactly the files it should:
$(diff <(echo "$want") <(echo "$got") | grep '^[<>]' | sed -e 's/^</  missing:/' -e 's/^>/  extra:  /')"
}
