#!/usr/bin/env bash
# vexm.exe under Wine in an X display, once through: the main menu after the
# intro is exactly the frame the headless platform draws; the Duke directory
# is typed with a drive letter and "\" (the demo folder is drive V: here);
# the episode is installed and played (the stand-in game records its command
# tail, and vexm.exe ends with the game's exit code); started again, it
# uninstalls, and the game folder is byte for byte and name for name as it
# began. The distribution's folder has a name outside ASCII.   e2e_wine.sh WINDOWS_BUILD_DIR
source "$(dirname "$0")/wine_lib.sh"
wine_init "$1"

e2e_demo expect
wine_expectframe "$E2E_TMP/expect" "$E2E_TMP/menu.png" || e2e_fail "no expected menu frame"

# The distribution in a folder whose name is not ASCII: the start folder,
# the art and group files and the screenshots go through it.
e2e_demo "Spät Ω"
dist="$E2E_TMP/Spät Ω"
d="$dist/DUKE3D"
cp -a "$d" "$E2E_TMP/before"
# The distribution folder as drive V:, for this test only.
drive="$WINEPREFIX/dosdevices/v:"
[ -e "$drive" ] && e2e_fail "drive V: is taken in $WINEPREFIX"
ln -s "$dist" "$drive"
trap 'rm -f "$drive"; e2e_cleanup' EXIT

flag() { od -An -tu1 -N1 "$dist/vexm.kif" | tr -d ' '; }
finish() {
    e2e_wait_exit 60
    [ "$E2E_STATUS" -eq "${1:-0}" ] || e2e_fail "vexm.exe ended with $E2E_STATUS, not ${1:-0}"
}

# 1. The menu frame; the directory typed; install for 1.4; play.
wine_start "$dist"
e2e_idle 7
e2e_shot
wine_expectframe --compare "$E2E_TMP/menu.png" "$E2E_SHOT" || e2e_fail "the main menu after the intro differs"
e2e_keys 3 Return               # menu choice 3: the directory screen
e2e_idle
e2e_type 'v:\duke3d'
e2e_keys Return
e2e_idle
[ "$(tail -c +2 "$dist/vexm.kif")" = 'V:\DUKE3D' ] || e2e_fail "vexm.kif holds \"$(tail -c +2 "$dist/vexm.kif")\""
e2e_keys 1 Return               # back at the menu: the installer
e2e_idle 4
e2e_keys 3
e2e_idle 1
[ "$(flag)" = 1 ] || e2e_fail "the installed flag is $(flag) after the install, not 1"
e2e_keys space
e2e_idle 1
cmp -s "$d/vexm_bu/E1L1.MAP" "$E2E_TMP/before/E1L1.MAP" || e2e_fail "the saved E1L1.MAP differs"
grep -q "1.4" "$d/defs.con" || e2e_fail "the 1.4 script set is not in place"
e2e_keys 1
e2e_idle 1
e2e_keys y
finish
[ "$(cat "$d/tail.log")" = "[]" ] || e2e_fail "the game's command tail was $(cat "$d/tail.log")"

# 2. Start again and uninstall.
wine_start "$dist"
e2e_idle 7
e2e_keys Return
e2e_idle 4
e2e_keys 4
e2e_idle 1
e2e_keys y
e2e_idle 1
[ "$(flag)" = 0 ] || e2e_fail "the installed flag is $(flag) after the uninstall, not 0"
e2e_keys space
e2e_idle 1
e2e_keys Escape
e2e_idle
e2e_keys Escape
finish
[ -e "$d/vexm_bu" ] && e2e_fail "the backup folder is still there"
rm "$d/tail.log"
diff -r "$E2E_TMP/before" "$d" || e2e_fail "the game folder is not as it was"

# 3. Started as a double-click starts it (no console) where the art file is
# missing: the fatal message, which Linux prints on the terminal, appears in
# a message box once the window has closed; its OK ends the program with 1.
mkdir "$E2E_TMP/bare"
cp "$E2E_BUILD"/vexm.exe "$E2E_BUILD"/*.dll "$E2E_TMP/bare/"
(cd "$E2E_TMP/bare" && exec wine "$E2E_BUILD/tests/detached.exe" vexm.exe) >"$E2E_TMP/vexm.out" 2>"$E2E_TMP/vexm.err" </dev/null &
E2E_PID=$!
box=""
for ((i = 0; i < 150; i++)); do
    for w in $(xdotool search --onlyvisible --name '^VEXMOOR$' 2>/dev/null); do
        # The box, not the program's window: a few lines of text wide.
        width="$(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')"
        [ -n "$width" ] && [ "$width" -lt 320 ] && box="$w"
    done
    [ -n "$box" ] && break
    sleep 0.2
done
[ -n "$box" ] || e2e_fail "no message box for the missing art file"
xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
e2e_wait_exit 30
[ "$E2E_STATUS" -eq 1 ] || e2e_fail "vexm.exe ended with $E2E_STATUS after its fatal message, not 1"
[ ! -s "$E2E_TMP/vexm.out" ] || e2e_fail "the message went to the output as well: $(cat "$E2E_TMP/vexm.out")"
echo "vexm.exe under Wine: menu frame, typed drive and path, install, play, uninstall, a message box without a console"
