#!/usr/bin/env bash
# The authoring tools as Windows programs under Wine, with Windows paths in
# a folder whose name is not ASCII (the arguments are read as the wide
# command line): kaf.exe takes the demo's art file apart and builds it again
# byte for byte, kgf.exe does the same with the group file, mapfacts.exe
# reads a map named with "\" and a drive letter. vexm.exe, too, takes such
# a folder from its command line.   tools_wine.sh WINDOWS_BUILD_DIR
set -u
build="$(cd "$1" && pwd)"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="${WINEPREFIX:-$HOME/.cache/vexm-mingw/wine}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
tool() { wine "$build/$1.exe" "${@:2}" 2>"$tmp/err" | tr -d '\r'; }
win() { echo "Z:$1" | tr / '\\'; }   # the Windows path of a folder here

demo="$tmp/Spät Ω/démo"
mkdir -p "$tmp/Spät Ω"
cp -r "$build/demo" "$demo"
cd "$demo" || fail "no copy of the demo"
w="$(win "$demo")"

tool kaf check "$w\\loader.kaf" >/dev/null || fail "kaf.exe check: $(cat "$tmp/err")"
tool kaf extract "$w\\loader.kaf" "$w\\a.png" b.png "$w\\Ç.png" >/dev/null || fail "kaf.exe extract: $(cat "$tmp/err")"
[ -f "$demo/Ç.png" ] || fail "kaf.exe extract did not write Ç.png: $(ls "$demo")"
tool kaf pack "$w\\again.kaf" a.png b.png "$w\\Ç.png" >/dev/null || fail "kaf.exe pack: $(cat "$tmp/err")"
cmp -s loader.kaf again.kaf || fail "kaf.exe did not build the art file again byte for byte"

list="$(tool kgf list vexm.kgf)" || fail "kgf.exe list: $(cat "$tmp/err")"
tool kgf extract "$w\\vexm.kgf" "$w\\out" >/dev/null || fail "kgf.exe extract: $(cat "$tmp/err")"
names=()
while read -r name _; do [ -n "$name" ] && names+=("out\\$name"); done < <(echo "$list" | grep -E '^[^ ]+ +[0-9]+$')
[ "${#names[@]}" -gt 0 ] || fail "kgf.exe listed no entries: $list"
tool kgf pack again.kgf "${names[@]}" >/dev/null || fail "kgf.exe pack: $(cat "$tmp/err")"
cmp -s vexm.kgf again.kgf || fail "kgf.exe did not build the group file again byte for byte"

facts="$(tool mapfacts "$w\\DUKE3D\\E1L1.MAP")" || fail "mapfacts.exe: $(cat "$tmp/err")"
echo "$facts" | grep -qx 'MAP NAME          = E1L1.MAP' || fail "mapfacts.exe printed: $facts"

# vexm.exe finds the folder named so, and refuses it for holding no game
# (before any display is needed).
mkdir "$demo/Ж"
wine "$build/vexm.exe" "$w\\Ж" </dev/null >"$tmp/out" 2>"$tmp/err" && fail "vexm.exe took a folder without the game"
grep -q "is not taken as the Duke directory: it holds neither" "$tmp/err" ||
    fail "vexm.exe did not find the folder: $(cat "$tmp/out" "$tmp/err")"
echo "kaf.exe, kgf.exe, mapfacts.exe and vexm.exe work with Windows paths outside ASCII"
