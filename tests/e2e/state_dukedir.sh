#!/usr/bin/env bash
# The Duke directory is typed, stored and shown again after a restart:
# start vexm in a copy of the demo, choose menu option 3, type the game
# folder's path in lower case, quit; start again and compare the main menu
# (F12 screenshot) with the frame drawn headlessly for that directory.
#   state_dukedir.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# The distribution, with the game folder under names in mixed case.
e2e_demo dist
dist="$E2E_TMP/dist"
mkdir "$dist/Games"
mv "$dist/DUKE3D" "$dist/Games/Duke3D"

finish() {
    e2e_wait_exit 30
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "vexm ended with $E2E_STATUS"
}

e2e_start "$dist"
e2e_idle 7                  # the intro
e2e_type 3
e2e_keys Return
e2e_idle
e2e_type 'games/duke3d'
e2e_keys Return
e2e_idle
e2e_keys Escape             # quit from the main menu
finish

stored="$(od -An -c "$dist/vexm.kif" | tr -s ' ')"
want="$(printf '\0GAMES/DUKE3D' | od -An -c | tr -s ' ')"
[ "$stored" = "$want" ] || e2e_fail "vexm.kif holds '$stored', wanted '$want'"

e2e_start "$dist"
e2e_idle 7
e2e_shot
e2e_keys Escape
finish

e2e_expectframe "$dist" "$E2E_TMP/expected.png" || e2e_fail "no expected frame"
e2e_expectframe --compare "$E2E_TMP/expected.png" "$E2E_SHOT" ||
    e2e_fail "the main menu after the restart differs from the expected frame"
echo "PASS"
