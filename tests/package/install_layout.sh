#!/usr/bin/env bash
# `cmake --install` into a staging folder gives the layout packagers expect,
# the desktop entry and the AppStream metainfo validate, the icons have
# their sizes, and the installed vexm finds its data in share/vexmoor when
# started from another folder (the folder decision is the program's; here
# only that the relative path compiled in leads there).
#   install_layout.sh SOURCE_DIR BUILD_DIR
set -u
src="$1" build="$2"
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh installs it)"
done
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$stage.log" 2>&1 || { cat "$stage.log"; rm -f "$stage.log"; fail "cmake --install"; }
rm -f "$stage.log"
root="$stage/usr"
id=org.vexmoor.vexm

want=(
    bin/vexm bin/kaf bin/kgf bin/mapfacts
    share/vexmoor/loader.kaf share/vexmoor/vexm.kgf share/vexmoor/screenshots/main-menu.png
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
    "share/icons/hicolor/32x32/apps/$id.png" "share/icons/hicolor/64x64/apps/$id.png"
    "share/icons/hicolor/128x128/apps/$id.png"
    share/doc/vexm/README.md share/doc/vexm/LICENSE share/doc/vexm/departures.md
    share/doc/vexm/LICENSES/SDL2.txt share/doc/vexm/LICENSES/libpng.txt share/doc/vexm/LICENSES/zlib.txt
    share/doc/vexm/LICENSES/GPL-3.0-or-later.txt
)
for f in "${want[@]}"; do [ -f "$root/$f" ] || fail "no $f in the install tree"; done
for f in bin/vexm bin/kaf bin/kgf bin/mapfacts; do [ -x "$root/$f" ] || fail "$f is not executable"; done
# Nothing outside the prefix, and nothing but what is listed and the docs.
[ "$(ls "$stage")" = usr ] || fail "files outside the prefix: $(ls "$stage")"
extra="$(cd "$root" && find . -type f | sed 's|^\./||' | sort | while read -r f; do
    case " ${want[*]} " in *" $f "*) ;; *) case "$f" in share/doc/vexm/*) ;; *) echo "$f" ;; esac ;; esac
done)"
[ -z "$extra" ] || fail "unexpected files: $extra"

desktop-file-validate "$root/share/applications/$id.desktop" || fail "the desktop entry does not validate"
grep -qx 'Categories=Game;.*' "$root/share/applications/$id.desktop" || fail "the desktop entry is not in Game"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" || fail "the metainfo does not validate"

for size in 32 64 128; do
    got="$(file -b "$root/share/icons/hicolor/${size}x${size}/apps/$id.png")"
    case "$got" in "PNG image data, $size x $size,"*) ;; *) fail "the ${size}x${size} icon is: $got" ;; esac
done
"$build/tools/expectframe" --compare "$build/desktop/main-menu.png" "$root/share/vexmoor/screenshots/main-menu.png" \
    || fail "the screenshot is not the main menu's frame"

# The installed program reaches its data from bin/.
strings "$root/bin/vexm" | grep -qx '\.\./share/vexmoor/' || fail "vexm does not look for its data in ../share/vexmoor/"
echo PASS
