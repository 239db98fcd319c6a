#!/usr/bin/env bash
# The running percentage of an install reaches the window while the files
# are extracted: with every write into the game folder slowed to 0.4 s, the
# window is grabbed again and again during the extraction, and nearly every
# grab shows a percentage (the text in the installer's colour 2 at y 60).
#   progress_shown.sh BUILD
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
grab="$E2E_BUILD/tests/e2e_grab"
shim="$E2E_BUILD/tests/libe2e_slowwrite.so"
[ -x "$grab" ] && [ -f "$shim" ] || { echo "no e2e_grab (libx11-dev) or slow-write shim: skipped"; exit 77; }

e2e_demo dist
dist="$E2E_TMP/dist"
printf '\000DUKE3D' >"$dist/vexm.kif"
log="$E2E_TMP/slow.log"
: >"$log"

SLOW_DIR="$dist/DUKE3D" SLOW_SECONDS=0.4 SLOW_LOG="$log" LD_PRELOAD="$shim" e2e_start "$dist"
win="$(xdotool search --name '^VEXMOOR$' | head -1)"
e2e_idle 7
e2e_keys Return
e2e_idle 4
# The installer's colour 2 (DAC 50, 50, 50) in 8 bits; the band of the
# percentage, centred on x 160 at y 60.
band() { "$grab" "$win" 136 58 184 67 203 203 203; }
before="$(band)" || e2e_fail "cannot grab the window"

e2e_keys 3
grabs=0 shown=0
for ((i = 0; i < 200; i++)); do
    n="$(wc -l <"$log")"
    [ "$n" -ge 23 ] && break
    sleep 0.3
    # While entry 2..23 is written, the figure for the entries before it is up.
    [ "$n" -ge 2 ] || continue
    count="$(band)" || e2e_fail "cannot grab the window"
    grabs=$((grabs + 1))
    [ "$count" -gt $((before + 10)) ] && shown=$((shown + 1))
done
e2e_idle 1
e2e_keys space
e2e_idle 1
e2e_keys Escape
e2e_idle
e2e_keys Escape
e2e_wait_exit 30
echo "$shown of $grabs window grabs during the extraction showed a percentage"
[ "$grabs" -ge 10 ] || e2e_fail "only $grabs grabs were taken during the extraction"
[ $((shown * 10)) -ge $((grabs * 8)) ] || e2e_fail "the percentage was shown in $shown of $grabs grabs"
