#!/usr/bin/env bash
# The authoring tools as Windows programs under Wine, with Windows paths:
# kaf.exe takes the demo's art file apart and builds it again byte for
# byte, kgf.exe does the same with the group file, mapfacts.exe reads a map
# named with "\" and a drive letter.   tools_wine.sh WINDOWS_BUILD_DIR
set -u
build="$(cd "$1" && pwd)"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="${WINEPREFIX:-$HOME/.cache/vexm-mingw/wine}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
tool() { wine "$build/$1.exe" "${@:2}" 2>"$tmp/err" | tr -d '\r'; }
win() { echo "Z:$1" | tr / '\\'; }   # the Windows path of a folder here

cp -r "$build/demo" "$tmp/demo"
cd "$tmp/demo" || fail "no copy of the demo"

tool kaf check loader.kaf >/dev/null || fail "kaf.exe check: $(cat "$tmp/err")"
tool kaf extract loader.kaf a.png b.png c.png >/dev/null || fail "kaf.exe extract: $(cat "$tmp/err")"
tool kaf pack "$(win "$tmp/demo")\\again.kaf" a.png b.png c.png >/dev/null || fail "kaf.exe pack: $(cat "$tmp/err")"
cmp -s loader.kaf again.kaf || fail "kaf.exe did not build the art file again byte for byte"

list="$(tool kgf list vexm.kgf)" || fail "kgf.exe list: $(cat "$tmp/err")"
tool kgf extract vexm.kgf "$(win "$tmp/demo/out")" >/dev/null || fail "kgf.exe extract: $(cat "$tmp/err")"
names=()
while read -r name _; do [ -n "$name" ] && names+=("out\\$name"); done < <(echo "$list" | grep -E '^[^ ]+ +[0-9]+$')
[ "${#names[@]}" -gt 0 ] || fail "kgf.exe listed no entries: $list"
tool kgf pack again.kgf "${names[@]}" >/dev/null || fail "kgf.exe pack: $(cat "$tmp/err")"
cmp -s vexm.kgf again.kgf || fail "kgf.exe did not build the group file again byte for byte"

facts="$(tool mapfacts "$(win "$tmp/demo")\\DUKE3D\\E1L1.MAP")" || fail "mapfacts.exe: $(cat "$tmp/err")"
echo "$facts" | grep -qx 'MAP NAME          = E1L1.MAP' || fail "mapfacts.exe printed: $facts"
echo "kaf.exe, kgf.exe and mapfacts.exe work with Windows paths"
