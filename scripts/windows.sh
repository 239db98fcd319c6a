#!/usr/bin/env bash
# The Windows build, cross-built here with MinGW-w64 and run under Wine.
#   scripts/windows.sh         installs what it needs (apt-get; the libraries
#                              built once from Debian's sources into
#                              ~/.cache/vexm-mingw), builds the windows
#                              preset: build-windows/vexm.exe beside its DLLs
#                              and loader.kaf / vexm.kgf, the tools as .exe
#   scripts/windows.sh test    the same, then the unit and screen tests, the
#                              fault sweep, the Windows-only cases and the
#                              end-to-end runs under Wine
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
source scripts/windows-deps.sh
vexm_windows_deps
deps=$((SECONDS - start))

# One run at a time on this machine's Wine prefix: the end of another run
# would stop this one's Wine server under its tests.
exec 9>"$WINEPREFIX.lock"
flock 9

# One Wine server for the build's tool runs and every test: without it each
# start of a program costs seconds. The services Wine starts with its first
# program stay as long as the server; they are started here, with no output
# to hold open.
if ! wineserver -p 2>/dev/null; then
    # A server of this prefix that is not persistent is already running.
    wineserver -k 2>/dev/null || true
    wineserver -w
    wineserver -p
fi
trap 'wineserver -k 2>/dev/null || true' EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1 || true

cmake --preset windows >/dev/null
cmake --build --preset windows
# The program's folder as players get it: vexm.exe, its DLLs and the
# episode's two files side by side.
cp build-windows/demo/loader.kaf build-windows/demo/vexm.kgf build-windows/
if [ "${1:-}" = test ]; then
    # One X display for all the tests, as one Wine server: Wine's desktop
    # process stays on the display it was started on (tests/windows/wine_lib.sh).
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>build-windows/xvfb.display >/dev/null 2>&1 &
    trap "kill $! 2>/dev/null; wineserver -k 2>/dev/null || true" EXIT
    for ((i = 0; i < 200; i++)); do [ -s build-windows/xvfb.display ] && break; sleep 0.1; done
    [ -s build-windows/xvfb.display ] || { echo "windows: Xvfb did not start" >&2; exit 1; }
    VEXM_WINE_DISPLAY=":$(cat build-windows/xvfb.display)" ctest --preset windows
fi
echo "Windows part: $((SECONDS - start)) s (dependencies $deps s)"
