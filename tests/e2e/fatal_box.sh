#!/usr/bin/env bash
# A player who started vexm without a terminal (as from a file manager) sees
# why an install was refused: the message goes to standard output and into a
# message box, which holds the program until it is closed. A request to end
# (SIGTERM) still ends the program while the box is open.
#   fatal_box.sh BUILD
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_game_dist
rm "$E2E_TMP/dist/vexm.kgf"
e2e_installer
e2e_keys 2

# The program's window closes for text mode; the window named VEXMOOR after
# the message is the box.
box=""
for ((i = 0; i < 100; i++)); do
    kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "vexm ended without a message box: $(cat "$E2E_TMP/vexm.out")"
    if grep -q 'nothing was installed' "$E2E_TMP/vexm.out" &&
        xwininfo -root -tree | grep -q '"VEXMOOR"'; then
        box=yes
        break
    fi
    sleep 0.1
done
[ -n "$box" ] || e2e_fail "no message box within 10 s; output: $(cat "$E2E_TMP/vexm.out")"
grep -q "The group file vexm.kgf was not found: nothing was installed" "$E2E_TMP/vexm.out" ||
    e2e_fail "the message is not on standard output: $(cat "$E2E_TMP/vexm.out")"
sleep 1
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the box did not hold the program"

kill -TERM "$E2E_PID"
e2e_wait_exit 5
[ "$E2E_STATUS" -eq 143 ] || e2e_fail "SIGTERM with the box open: exit status $E2E_STATUS, not 143"
[ ! -e "$E2E_TMP/dist/DUKE3D/vexm_bu" ] || e2e_fail "the refused install changed the game folder"
echo "PASS"
