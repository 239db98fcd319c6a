#!/usr/bin/env bash
# The real program in an X display: the intro plays and gives way to the main
# menu, the cursor keys move the pointer, F12 saves exactly the frame the
# headless platform draws for the same keys (indices and palette), Escape
# ends the program with exit code 0 and nothing on its output.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_demo expect
e2e_expectframe "$E2E_TMP/expect" "$E2E_TMP/menu.png" || e2e_fail "no expected menu frame"
e2e_expectframe "$E2E_TMP/expect" "$E2E_TMP/menu3.png" down down || e2e_fail "no expected frame"

e2e_demo run
e2e_start "$E2E_TMP/run"
# The intro takes about 7.3 s; keys pressed during it are dropped.
e2e_idle 7
e2e_shot
e2e_expectframe --compare "$E2E_TMP/menu.png" "$E2E_SHOT" || e2e_fail "the main menu after the intro differs"

e2e_keys KP_Down Down   # the keypad with Num Lock off, and the arrow key
e2e_idle
e2e_shot
e2e_expectframe --compare "$E2E_TMP/menu3.png" "$E2E_SHOT" || e2e_fail "the menu with the pointer on 3 differs"

e2e_keys Escape
e2e_wait_exit 10
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit code $E2E_STATUS after Escape"
[ ! -s "$E2E_TMP/vexm.out" ] || e2e_fail "unexpected output: $(cat "$E2E_TMP/vexm.out")"
echo "PASS"
