#!/usr/bin/env bash
# Closing the terminal (SIGHUP) in the middle of an install, or Ctrl and
# backslash (SIGQUIT) in the middle of an uninstall: the sequence runs to its
# end, then the program ends with exit code 0 and the game folder is whole.
#   signals.sh BUILD
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_game_dist
d="$E2E_TMP/dist/DUKE3D"
flag() { e2e_flag; }
installer() { e2e_installer; }

installer
e2e_keys 2
sleep 0.5    # the install is typing its first lines
kill -HUP "$E2E_PID"
e2e_wait_exit 30
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "vexm ended with $E2E_STATUS after SIGHUP"
[ "$(flag)" = 1 ] || e2e_fail "the install did not finish after SIGHUP: the flag is $(flag)"
[ -f "$d/defs.con" ] && [ -f "$d/vexm_bu/DEFS.CON" ] || e2e_fail "the install did not finish after SIGHUP"

installer
e2e_keys 4
e2e_idle 1
e2e_keys y
kill -QUIT "$E2E_PID"
e2e_wait_exit 30
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "vexm ended with $E2E_STATUS after SIGQUIT"
[ "$(flag)" = 0 ] || e2e_fail "the uninstall did not finish after SIGQUIT: the flag is $(flag)"
rm -f "$d/tail.log"
diff -r "$E2E_TMP/before" "$d" || e2e_fail "the game folder is not as it was"
echo "SIGHUP and SIGQUIT: the sequences ran to their end"
