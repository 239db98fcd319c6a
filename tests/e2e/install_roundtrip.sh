#!/usr/bin/env bash
# The real program in an X display: install for 1.4 and play the installed
# episode (the stand-in game records an empty command tail), start again and
# uninstall. The game folder, whose files carry upper-case names, must end
# byte for byte and name for name as it began.   install_roundtrip.sh BUILD
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_game_dist
dist="$E2E_TMP/dist"
d="$dist/DUKE3D"
flag() { e2e_flag; }
installer() { e2e_installer; }
finish() {
    e2e_wait_exit 30
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "vexm ended with $E2E_STATUS"
}

# 1. Install for 1.4 and later, then play the installed episode.
installer
e2e_keys 3
e2e_idle 1
[ "$(flag)" = 1 ] || e2e_fail "the installed flag is $(flag) after the install, not 1"
e2e_keys space
e2e_idle 1
[ -f "$d/vexm_bu/E1L1.MAP" ] && [ -f "$d/vexm_bu/DEFS.CON" ] || e2e_fail "the game's files were not saved"
cmp -s "$d/vexm_bu/E1L1.MAP" "$E2E_TMP/before/E1L1.MAP" || e2e_fail "the saved E1L1.MAP differs"
cmp -s "$d/E1L1.MAP" "$E2E_TMP/before/E1L1.MAP" && e2e_fail "E1L1.MAP was not replaced"
[ "$(ls "$d" | grep -ci '^e1l1\.map$')" = 1 ] || e2e_fail "E1L1.MAP sits beside a file of another case"
grep -q "1.4" "$d/defs.con" || e2e_fail "the 1.4 script set is not in place"
[ -f "$d/vexmdefs.con" ] || e2e_fail "the 1.3D script set is not under its own names"
e2e_keys 1
e2e_idle 1
e2e_keys y
finish
[ "$(cat "$d/tail.log")" = "[]" ] || e2e_fail "the game's command tail was $(cat "$d/tail.log")"

# 2. Start again and uninstall.
installer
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
echo "install, play and uninstall: the game folder is as it was"
