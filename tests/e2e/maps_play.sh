#!/usr/bin/env bash
# In a real window: browse the demo game folder's maps, open one, compare
# its information screen (an F12 screenshot) with the frame the headless
# program draws for it, play it, and read the command tail the stand-in game
# recorded.   maps_play.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_demo dist
dist="$E2E_TMP/dist"
printf '\0DUKE3D' >"$dist/vexm.kif"

# The third page's 19th name: Page Down twice, Down 18 times. The expected
# frame is drawn headlessly with the same keys (letters Q and P carry the
# codes of Page Down and Down).
headless_keys="QQPPPPPPPPPPPPPPPPPP"
real_keys=(Next Next)
for _ in $(seq 18); do real_keys+=(Down); done

e2e_start "$dist"
e2e_idle 7                      # the intro
e2e_keys 2 Return               # menu choice 2: the browser
e2e_idle
e2e_keys "${real_keys[@]}" Return
e2e_idle
e2e_shot

e2e_keys Return                 # play the map
e2e_wait_exit 30
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "the program ended with exit code $E2E_STATUS after Enter on the information screen"

name="$("$E2E_BUILD/tools/demomaps" --expect "$dist" DUKE3D "$headless_keys" "$E2E_TMP/expected.png" "$E2E_SHOT")" ||
    e2e_fail "the information screen differs from the expected frame"
want="[ map $name]"
got="$(cat "$dist/DUKE3D/tail.log" 2>/dev/null)"
[ "$got" = "$want" ] || e2e_fail "the game recorded \"$got\", expected \"$want\""
echo "maps_play: played $name; the information screen matched"
