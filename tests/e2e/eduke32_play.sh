#!/usr/bin/env bash
# In a real window, a game folder as most Linux players keep it: the game's
# archive DUKE3D.GRP and EDuke32, no DUKE3D.EXE. Choose the folder, install
# the episode, play a user map; the stand-in EDuke32 (a script) records its
# working directory and its arguments, one a line.   eduke32_play.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_demo dist
dist="$E2E_TMP/dist"
d="$dist/DUKE3D"
rm "$d/DUKE3D.EXE"
printf 'stand-in archive\n' >"$d/DUKE3D.GRP"
cat >"$d/eduke32" <<'SCRIPT'
#!/bin/sh
{ pwd -P; for a in "$@"; do printf '%s\n' "$a"; done; } >"$(dirname "$0")/eduke32.log"
SCRIPT
chmod 755 "$d/eduke32"
printf '\0NOT SPECIFIED\0' >"$dist/vexm.kif"
flag() { od -An -tu1 -N1 "$dist/vexm.kif" | tr -d ' '; }

e2e_start "$dist"
e2e_idle 7                      # the intro
e2e_type 3                      # the directory screen
e2e_keys Return
e2e_idle
e2e_type duke3d
e2e_keys Return
e2e_idle
[ "$(tail -c +2 "$dist/vexm.kif")" = DUKE3D ] || e2e_fail "the folder was not taken: vexm.kif holds $(od -c "$dist/vexm.kif")"

e2e_type 1                      # the installer: install for 1.4 and later
e2e_keys Return
e2e_idle 4
e2e_keys 3
e2e_idle 1
[ "$(flag)" = 1 ] || e2e_fail "the installed flag is $(flag) after the install, not 1"
grep -q "1.4" "$d/defs.con" || e2e_fail "the 1.4 script set is not in place"
e2e_keys space
e2e_idle 1
e2e_keys Escape
e2e_idle

e2e_type 2                      # the browser: the first map, its information, play
e2e_keys Return
e2e_idle
e2e_keys Return
e2e_idle
e2e_keys Return
e2e_wait_exit 30
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "the program ended with exit code $E2E_STATUS after Enter on the information screen"

# The browser's first name: the map files in the order of their names
# compared ignoring case.
first="$(cd "$d" && for f in *; do printf '%s\t%s\n' "$(printf '%s' "$f" | tr 'A-Z' 'a-z')" "$f"; done |
    LC_ALL=C sort | awk -F'\t' 'tolower($2) ~ /\.map$/ { print $2; exit }')"
here="$(cd "$d" && pwd -P)"
want="$(printf '%s\n' "$here" -j "$here" -nosetup -gamegrp DUKE3D.GRP -map "$first")"
[ -f "$d/eduke32.log" ] || e2e_fail "EDuke32 was not started"
got="$(cat "$d/eduke32.log")"
[ "$got" = "$want" ] || e2e_fail "EDuke32 recorded
$got
expected
$want"
echo "eduke32_play: EDuke32 played $first in $here"
