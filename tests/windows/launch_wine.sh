#!/usr/bin/env bash
# The exit launch for real under Wine (launch_for_real.exe, the desktop
# backend's start of a child): the stand-in game in a folder named with a
# drive letter records the command line it got; a map name with a blank and
# one with a quote each stay one argument; vexm ends with the game's exit
# code; the game writes where vexm writes.   launch_wine.sh WINDOWS_BUILD_DIR
set -u
build="$(cd "$1" && pwd)"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="${WINEPREFIX:-$HOME/.cache/vexm-mingw/wine}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$tmp/GAME"
cp "$build/tools/standin.exe" "$tmp/GAME/DUKE3D.EXE"
game="Z:$(echo "$tmp/GAME" | tr / '\\')"
launch() { (cd "$build/tests" && wine launch_for_real.exe "$game" "$1") >"$tmp/out" 2>"$tmp/err"; }

launch 'E1L1.MAP'
[ $? -eq 0 ] || fail "exit code $? for E1L1.MAP"
grep -q 'stand-in started with the command tail " map E1L1.MAP"' "$tmp/out" || fail "the game's output: $(cat "$tmp/out")"
launch 'my map.map' || fail "exit code $? for \"my map.map\""
launch 'a"b c.map' || fail "exit code $? for a\"b c.map"
launch 'nomap###' || fail "exit code $? for nomap###"
launch 'EXIT7.MAP'
code=$?
[ "$code" -eq 7 ] || fail "vexm ended with $code, not the game's 7"
want="$(printf '%s\n' '[ map E1L1.MAP]' '[ map "my map.map"]' '[ map "a\"b c.map"]' '[]' '[ map EXIT7.MAP]')"
[ "$(tr -d '\r' <"$tmp/GAME/tail.log")" = "$want" ] || fail "the game recorded: $(cat "$tmp/GAME/tail.log")"
echo "the game started as a child with quoted arguments; its exit code is vexm's"
