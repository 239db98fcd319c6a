#!/usr/bin/env bash
# The release command on the demo data: the Linux packages are made, twice
# with the same bytes; a broken art file is refused with kaf's message and
# nothing packed. The players' tarball, unpacked into a fresh folder, runs
# from another folder with no LD_LIBRARY_PATH, SDL2 and libpng coming from
# the package, and reaches the main menu; its state stays in its own folder.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
src="$(cd "$(dirname "$0")/../.." && pwd)"
release() { "$src/scripts/release.sh" --build "$E2E_BUILD" --version 9.8 "$@"; }
export SOURCE_DATE_EPOCH=1700000000
unset LD_LIBRARY_PATH

release --out "$E2E_TMP/dist1" >"$E2E_TMP/release.log" 2>&1 || { cat "$E2E_TMP/release.log"; e2e_fail "the release failed"; }
release --out "$E2E_TMP/dist2" >"$E2E_TMP/release.log" 2>&1 || { cat "$E2E_TMP/release.log"; e2e_fail "the second release failed"; }
for p in vexmoor-9.8-linux-x86_64.tar.gz vexmoor-authoring-9.8-linux-x86_64.tar.gz; do
    [ -f "$E2E_TMP/dist1/$p" ] || e2e_fail "no $p"
    cmp -s "$E2E_TMP/dist1/$p" "$E2E_TMP/dist2/$p" || e2e_fail "$p differs between two releases"
done
[ "$(cd "$E2E_TMP/dist1" && ls | wc -l)" = "$(cd "$E2E_TMP/dist2" && ls | wc -l)" ] || e2e_fail "the releases made different packages"

# Refused: a cut art file, with kaf's own message.
e2e_demo bad
head -c 1000 "$E2E_TMP/bad/loader.kaf" >"$E2E_TMP/bad/cut" && mv "$E2E_TMP/bad/cut" "$E2E_TMP/bad/loader.kaf"
if release --data "$E2E_TMP/bad" --out "$E2E_TMP/dist3" >"$E2E_TMP/bad.log" 2>&1; then
    e2e_fail "a cut loader.kaf was packed"
fi
grep -q "^$E2E_TMP/bad/loader.kaf: " "$E2E_TMP/bad.log" || { cat "$E2E_TMP/bad.log"; e2e_fail "no message from kaf check"; }
[ -z "$(ls -A "$E2E_TMP/dist3" 2>/dev/null)" ] || e2e_fail "packages were made from a refused file"

# The players' package, unpacked afresh.
mkdir "$E2E_TMP/fresh" "$E2E_TMP/elsewhere"
tar -xzf "$E2E_TMP/dist1/vexmoor-9.8-linux-x86_64.tar.gz" -C "$E2E_TMP/fresh" || e2e_fail "cannot unpack"
pkg="$E2E_TMP/fresh/vexmoor-9.8"
for f in vexm loader.kaf vexm.kgf README.txt LICENSE LICENSES/SDL2.txt LICENSES/libpng.txt; do
    [ -f "$pkg/$f" ] || e2e_fail "no $f in the package"
done
for lib in libSDL2-2.0.so.0 libpng16.so.16; do
    got="$(ldd "$pkg/vexm" | awk -v n="$lib" '$1 == n { print $3 }')"
    [ "$got" = "$pkg/$lib" ] || e2e_fail "$lib resolves to \"$got\", not to the package's"
done

e2e_demo expect
e2e_expectframe "$E2E_TMP/expect" "$E2E_TMP/menu.png" || e2e_fail "no expected menu frame"
e2e_start "$E2E_TMP/elsewhere" "$pkg/vexm"
E2E_DIR="$pkg"   # the screenshots go to the program's own folder
e2e_idle 7
e2e_shot
e2e_expectframe --compare "$E2E_TMP/menu.png" "$E2E_SHOT" || e2e_fail "the packaged vexm's main menu differs"
e2e_keys Escape
e2e_wait_exit 10
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit code $E2E_STATUS after Escape"
[ -f "$pkg/vexm.kif" ] || e2e_fail "no vexm.kif beside the program"
[ -z "$(ls -A "$E2E_TMP/elsewhere")" ] || e2e_fail "files left in the folder it was started from: $(ls -A "$E2E_TMP/elsewhere")"
echo PASS
