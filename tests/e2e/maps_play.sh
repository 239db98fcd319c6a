#!/usr/bin/env bash
# In a real window: browse the demo game folder's maps, open one, compare
# its information screen (an F12 screenshot) with the frame the headless
# program draws for it, play it, and read the command tail the stand-in game
# recorded.   maps_play.sh BUILD_DIR
set -euo pipefail

build="$(cd "${1:?usage: maps_play.sh BUILD_DIR}" && pwd)"
for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "maps_play: $tool is not installed (scripts/deps.sh installs it)"; exit 1; }
done

# Run the rest in a display of its own.
if [ -z "${VEXM_E2E_INNER:-}" ]; then
    exec env VEXM_E2E_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$build"
fi
[ -n "${DISPLAY:-}" ] || { echo "maps_play: DISPLAY is not set"; exit 1; }

work="$(mktemp -d)"
pid=""
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

cp -R "$build/demo/." "$work/"
printf '\0DUKE3D' > "$work/vexm.kif"
rm -f "$work/DUKE3D/tail.log" "$work"/vexm*.png

# The third page's 19th name: Page Down twice, Down 18 times. The expected
# frame is drawn headlessly with the same keys (letters Q and P carry the
# codes of Page Down and Down).
headless_keys="QQPPPPPPPPPPPPPPPPPP"
real_keys=(Next Next)
for _ in $(seq 18); do real_keys+=(Down); done

cd "$work"
./vexm > vexm.out 2>&1 &
pid=$!
timeout 20 xdotool search --sync --name VEXMOOR > /dev/null || { echo "maps_play: no window appeared"; cat vexm.out; exit 1; }
# The intro drops keys: after its least length, wait until vexm has used no
# processor time for a whole second (it then waits at the main menu).
sleep 7
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null; }
last="$(ticks)"
for _ in $(seq 30); do sleep 1; now="$(ticks)"; [ "$now" = "$last" ] && break; last="$now"; done
xdotool key --delay 12 2 Return               # menu choice 2: the browser
sleep 0.5
xdotool key --delay 12 "${real_keys[@]}" Return
sleep 0.5
xdotool key --delay 12 F12

for _ in $(seq 50); do [ -s vexm0000.png ] && break; sleep 0.1; done
if [ ! -s vexm0000.png ]; then
    echo "maps_play: F12 saved no screenshot"
    exit 1
fi
sleep 0.3                                     # let the file be written whole

xdotool key --delay 12 Return                 # play the map
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
    echo "maps_play: the program did not end after Enter on the information screen"
    exit 1
fi
wait "$pid" || { echo "maps_play: the program ended with exit code $?"; cat vexm.out; exit 1; }
pid=""

name="$("$build/tools/demomaps" --expect "$work" DUKE3D "$headless_keys" "$work/expected.png" "$work/vexm0000.png")" || {
    echo "maps_play: the information screen differs from the expected frame"
    exit 1
}
want="[ map $name]"
got="$(cat DUKE3D/tail.log 2>/dev/null || true)"
if [ "$got" != "$want" ]; then
    echo "maps_play: the game recorded \"$got\", expected \"$want\""
    exit 1
fi
echo "maps_play: played $name; the information screen matched"
