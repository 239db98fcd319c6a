#!/usr/bin/env bash
# The release command's Windows packages: made twice with the same bytes,
# each unpacked into a fresh folder and holding exactly its files, every DLL
# its programs import either in it or one that every Windows has. vexm.exe,
# started under Wine from another folder with nothing on PATH, finds each
# of its DLLs in the package and loads none from elsewhere but Wine's own,
# reaches the main menu, whose F12 frame is the expected one, and keeps its
# state in its own folder; the authoring kit's tools run from another
# folder the same way.
#   release_zip.sh WINDOWS_BUILD_DIR
source "$(dirname "$0")/wine_lib.sh"
wine_init "$1"

# The release command needs the Linux build as well (its kaf and kgf check
# the episode's files, and it makes the Linux packages): the normal build
# when it is there, else the one the command makes for itself.
linux="$E2E_SRC/build"
for f in vexm kaf kgf mapfacts; do [ -x "$linux/$f" ] || linux="$E2E_SRC/build-release"; done
# The episode's files are the Windows build's demo, the expected frame's.
e2e_release "$E2E_TMP/dist1" --build "$linux" --windows "$E2E_BUILD" --data "$E2E_BUILD/demo"
e2e_release "$E2E_TMP/dist2" --build "$linux" --windows "$E2E_BUILD" --data "$E2E_BUILD/demo"
player=vexmoor-9.8-windows.zip kit=vexmoor-authoring-9.8-windows.zip
for p in "$player" "$kit"; do
    [ -f "$E2E_TMP/dist1/$p" ] || e2e_fail "no $p"
    cmp -s "$E2E_TMP/dist1/$p" "$E2E_TMP/dist2/$p" || e2e_fail "$p differs between two releases"
done

# The DLLs a program or DLL in DIR imports, those its DLLs in DIR import in
# turn, and so on: each either in DIR, or one of Windows' own.
windows_own=" advapi32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll setupapi.dll"
windows_own+=" shell32.dll user32.dll version.dll winmm.dll "
imports_resolved() {   # dir file...
    local dir="$1" f dll; shift
    for f in "$@"; do
        for dll in $(x86_64-w64-mingw32-objdump -p "$dir/$f" | awk '/DLL Name:/ { print $3 }'); do
            [ -f "$dir/$dll" ] && continue
            case "$windows_own" in *" ${dll,,} "*) continue ;; esac
            e2e_fail "$f imports $dll, which is neither in the package nor part of Windows"
        done
    done
}

# ---- the players' zip ----
e2e_unpack "$E2E_TMP/dist1/$player" "$E2E_TMP/fresh"
pkg="$E2E_TMP/fresh/vexmoor-9.8-windows"
dlls=()
for f in "$pkg"/*.dll; do [ -f "$f" ] && dlls+=("$(basename "$f")"); done
e2e_exact_files "$pkg" vexm.exe "${dlls[@]}" loader.kaf vexm.kgf README.txt LICENSE \
    LICENSES/README.txt LICENSES/SDL2.txt LICENSES/libpng.txt LICENSES/zlib.txt LICENSES/mingw-w64.txt
imports_resolved "$pkg" vexm.exe "${dlls[@]}"
# The README as Windows editors show it: every line ended with CR LF.
[ "$(grep -c $'\r$' "$pkg/README.txt")" = "$(wc -l <"$pkg/README.txt")" ] || e2e_fail "README.txt has lines without CR LF"
grep -q "VEXMOOR 9.8 for Windows" "$pkg/README.txt" || e2e_fail "README.txt does not name the version"
# No DLL that nothing uses: each is imported by vexm.exe or by another.
for d in "${dlls[@]}"; do
    x86_64-w64-mingw32-objdump -p "$pkg/vexm.exe" "${dlls[@]/#/$pkg/}" | awk '/DLL Name:/ { print tolower($3) }' | grep -qxF "${d,,}" \
        || e2e_fail "the package holds $d, which nothing in it imports"
done

# Nothing on PATH but Windows' own folders: no MinGW or build folder.
export WINEPATH=""
path="$(wine cmd /c 'echo %PATH%' 2>/dev/null | tr -d '\r')"
for p in ${path//;/ }; do
    case "${p,,}" in c:\\windows* | %systemroot%*) ;; *) e2e_fail "PATH under Wine holds $p" ;; esac
done

e2e_demo expect
wine_expectframe "$E2E_TMP/expect" "$E2E_TMP/menu.png" || e2e_fail "no expected menu frame"
mkdir "$E2E_TMP/elsewhere"
# Wine names each DLL it loads, and from where.
WINEDEBUG=-all,+loaddll wine_start "$E2E_TMP/elsewhere" "$pkg/vexm.exe"
E2E_DIR="$pkg"   # the screenshots go to the program's own folder
e2e_idle 7
e2e_shot
cp "$E2E_SHOT" "$E2E_TMP/shot.png"
wine_expectframe --compare "$E2E_TMP/menu.png" "$E2E_TMP/shot.png" || e2e_fail "the packaged vexm.exe's main menu differs"
e2e_keys Escape
e2e_wait_exit 30
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit code $E2E_STATUS after Escape"
[ -f "$pkg/vexm.kif" ] || e2e_fail "no vexm.kif beside the program"
[ -z "$(ls -A "$E2E_TMP/elsewhere")" ] || e2e_fail "files left in the folder it was started from: $(ls -A "$E2E_TMP/elsewhere")"
# Every DLL not Wine's own came from the package, and each of the
# package's was found there. (Wine has a zlib1.dll of its own, which it
# loads in place of the file it found, naming that file: it cannot be made
# to take the package's, as its own user32.dll and the desktop process need
# its copy. Wine doubles each "\" of the paths it names.)
loads="$(tr -d '\r' <"$E2E_TMP/vexm.err" | grep -i 'loaded L"' | sed -e 's/\\\\/\\/g' \
    -e 's/^.*Loaded L"\(.*\)" at [^:]*: *\([a-z]*\).*$/\2 \1/')"
win_pkg="$(echo "Z:$pkg" | tr / '\\')"
while read -r how f; do
    [ "$how" = native ] || continue
    [ "${f,,}" = "${win_pkg,,}\\$(basename "${f//\\//}" | tr '[:upper:]' '[:lower:]')" ] || e2e_fail "vexm.exe loaded $f, from outside its package"
done <<<"$loads"
for d in "${dlls[@]}"; do
    grep -qixE "(native|builtin) $(printf '%s' "$win_pkg\\$d" | sed 's/[][\\.^$*+?(){}|]/\\&/g')" <<<"$loads" \
        || e2e_fail "vexm.exe did not load $d from its package: $loads"
done

# ---- the authoring kit ----
e2e_unpack "$E2E_TMP/dist1/$kit" "$E2E_TMP/kit"
kitdir="$E2E_TMP/kit/vexmoor-authoring-9.8-windows"
kdlls=()
for f in "$kitdir"/*.dll; do [ -f "$f" ] && kdlls+=("$(basename "$f")"); done
e2e_exact_files "$kitdir" kaf.exe kgf.exe mapfacts.exe "${kdlls[@]}" README.txt LICENSE LICENSES/README.txt \
    LICENSES/libpng.txt LICENSES/zlib.txt LICENSES/libimagequant.txt LICENSES/GPL-3.0-or-later.txt LICENSES/mingw-w64.txt
imports_resolved "$kitdir" kaf.exe kgf.exe mapfacts.exe "${kdlls[@]}"
cd "$E2E_TMP/expect" || e2e_fail "no copy of the demo"
tool() { wine "$kitdir/$1.exe" "${@:2}" 2>"$E2E_TMP/tool.err" | tr -d '\r'; }
tool kaf check loader.kaf >/dev/null || e2e_fail "the kit's kaf.exe check: $(cat "$E2E_TMP/tool.err")"
tool kgf check vexm.kgf >/dev/null || e2e_fail "the kit's kgf.exe check: $(cat "$E2E_TMP/tool.err")"
facts="$(tool mapfacts 'DUKE3D\E1L1.MAP')" || e2e_fail "the kit's mapfacts.exe: $(cat "$E2E_TMP/tool.err")"
echo "$facts" | grep -qx 'MAP NAME          = E1L1.MAP' || e2e_fail "the kit's mapfacts.exe printed: $facts"
echo "The Windows packages: reproducible, exactly their files, vexm.exe and the tools run from the zips alone"
