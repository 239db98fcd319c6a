#!/usr/bin/env bash
# The release command on the demo data: the Linux packages are made, twice
# with the same bytes; a broken art file is refused with kaf's message and
# nothing packed. The players' tarball, unpacked into a fresh folder, holds
# exactly its files and runs from another folder with no LD_LIBRARY_PATH,
# SDL2 and libpng coming from the package, and reaches the main menu; its
# state stays in its own folder. Made read-only, the folder leaves the state
# and the screenshots to the per-user folder, and a second start reads the
# stored game folder back from there.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
unset LD_LIBRARY_PATH

e2e_release "$E2E_TMP/dist1" --build "$E2E_BUILD"
e2e_release "$E2E_TMP/dist2" --build "$E2E_BUILD"
for p in vexmoor-9.8-linux-x86_64.tar.gz vexmoor-authoring-9.8-linux-x86_64.tar.gz; do
    [ -f "$E2E_TMP/dist1/$p" ] || e2e_fail "no $p"
    cmp -s "$E2E_TMP/dist1/$p" "$E2E_TMP/dist2/$p" || e2e_fail "$p differs between two releases"
done
[ "$(cd "$E2E_TMP/dist1" && ls | wc -l)" = "$(cd "$E2E_TMP/dist2" && ls | wc -l)" ] || e2e_fail "the releases made different packages"

# Refused: a cut art file, with kaf's own message.
e2e_demo bad
head -c 1000 "$E2E_TMP/bad/loader.kaf" >"$E2E_TMP/bad/cut" && mv "$E2E_TMP/bad/cut" "$E2E_TMP/bad/loader.kaf"
if SOURCE_DATE_EPOCH=1700000000 "$E2E_SRC/scripts/release.sh" --build "$E2E_BUILD" --version 9.8 \
    --data "$E2E_TMP/bad" --out "$E2E_TMP/dist3" >"$E2E_TMP/bad.log" 2>&1; then
    e2e_fail "a cut loader.kaf was packed"
fi
grep -q "^$E2E_TMP/bad/loader.kaf: " "$E2E_TMP/bad.log" || { cat "$E2E_TMP/bad.log"; e2e_fail "no message from kaf check"; }
[ -z "$(ls -A "$E2E_TMP/dist3" 2>/dev/null)" ] || e2e_fail "packages were made from a refused file"

# The players' package, unpacked afresh.
mkdir "$E2E_TMP/elsewhere"
e2e_unpack "$E2E_TMP/dist1/vexmoor-9.8-linux-x86_64.tar.gz" "$E2E_TMP/fresh"
pkg="$E2E_TMP/fresh/vexmoor-9.8"
e2e_exact_files "$pkg" vexm libSDL2-2.0.so.0 libpng16.so.16 loader.kaf vexm.kgf README.txt LICENSE \
    LICENSES/README.txt LICENSES/SDL2.txt LICENSES/libpng.txt LICENSES/zlib.txt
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

# The same package read-only (as a system-wide copy or read-only media). The
# test runs as root, whom no permission bit stops: vexm then runs as another
# user in a user namespace of its own, for whom the folder's bits count.
rm -f "$pkg/vexm.kif" "$pkg"/vexm[0-9]*.png
chmod -R a-w "$pkg"
trap 'chmod -R u+w "$pkg" 2>/dev/null; e2e_cleanup' EXIT
# vexm from the read-only package with the arguments given, as that user.
ro_vexm() {
    {
        echo '#!/bin/sh'
        printf 'exec %s' "$([ "$(id -u)" = 0 ] && echo 'unshare --user --map-user=1000 --map-group=1000 -- ')"
        printf '"%s"' "$pkg/vexm"
        for a in "$@"; do printf ' "%s"' "$a"; done
        echo
    } >"$E2E_TMP/vexm-ro"
    chmod 755 "$E2E_TMP/vexm-ro"
    e2e_start "$E2E_TMP/elsewhere" "$E2E_TMP/vexm-ro"
    E2E_DIR="$user"
    e2e_idle 7
    e2e_shot
}
user="$HOME/.local/share/vexmoor"
game="$E2E_TMP/expect/DUKE3D"

# The game folder given on the command line is stored in the per-user
# folder, and F12 saves there.
ro_vexm "$game"
e2e_expectframe --compare "$E2E_TMP/menu.png" "$E2E_SHOT" >/dev/null 2>&1 && e2e_fail "the main menu does not show the game folder given"
first="$E2E_SHOT"
e2e_keys Escape
e2e_wait_exit 10
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit code $E2E_STATUS after Escape, read-only"
[ "$(tail -c +2 "$user/vexm.kif")" = "$game" ] || e2e_fail "the per-user vexm.kif holds \"$(tail -c +2 "$user/vexm.kif" 2>&1)\""
# Started again without it: the main menu shows the folder stored there.
ro_vexm
e2e_expectframe --compare "$first" "$E2E_SHOT" || e2e_fail "the second start did not read the stored game folder back"
e2e_keys Escape
e2e_wait_exit 10
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit code $E2E_STATUS after the second Escape, read-only"
e2e_exact_files "$user" vexm.kif vexm0000.png vexm0001.png
[ -z "$(ls -A "$E2E_TMP/elsewhere")" ] || e2e_fail "files left in the folder it was started from: $(ls -A "$E2E_TMP/elsewhere")"
[ ! -e "$pkg/vexm.kif" ] || e2e_fail "vexm.kif was written in the read-only folder"
echo PASS
