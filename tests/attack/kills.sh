#!/usr/bin/env bash
# Kills the install and the uninstall with SIGKILL at random moments, then
# runs the program again as the flag says and uninstalls: counts the runs
# after which the game folder is not exactly as it was before the first
# install.   tests/attack/kills.sh BUILD_DIR [RUNS] [FOLDER_FOR_THE_GAME]
set -uo pipefail
build="$1"; runs="${2:-30}"; base="${3:-/tmp}"
seqrun="$build/tests/attack_seqrun"
work="$(mktemp -d "$base/vexm-kills-XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$seqrun" --make "$work/pristine" || exit 1

flag() { head -c1 "$1/vexm.kif" | od -An -tu1 | tr -d ' '; }
now_ms() { date +%s%3N; }

# How long a whole sequence takes here, to aim the kills inside it.
cp -a "$work/pristine" "$work/installed"
t0=$(now_ms); "$seqrun" "$work/installed" || exit 1; t1=$(now_ms)
cp -a "$work/installed" "$work/timing"
t2=$(now_ms); "$seqrun" "$work/timing" || exit 1; t3=$(now_ms)
declare -A span=([install]=$((t1 - t0 + 5)) [uninstall]=$((t3 - t2 + 5)))

total_bad=0
for what in install uninstall; do
    bad=0; killed=0
    for ((i = 0; i < runs; i++)); do
        rm -rf "$work/w"
        if [ "$what" = install ]; then cp -a "$work/pristine" "$work/w"; else cp -a "$work/installed" "$work/w"; fi
        "$seqrun" "$work/w" >/dev/null 2>&1 &
        pid=$!
        sleep "$(awk -v s="${span[$what]}" -v r="$RANDOM" 'BEGIN { printf "%.4f", s * r / 32768 / 1000 }')"
        kill -9 "$pid" 2>/dev/null && killed=$((killed + 1))
        wait "$pid" 2>/dev/null
        # As the player would: run it again as the flag says, then uninstall.
        for _ in 1 2 3; do "$seqrun" "$work/w" >/dev/null 2>&1 && break; done
        [ "$(flag "$work/w")" = 1 ] && "$seqrun" "$work/w" >/dev/null 2>&1
        if ! diff -r "$work/pristine/DUKE3D" "$work/w/DUKE3D" >/dev/null 2>&1 || [ "$(flag "$work/w")" != 0 ]; then
            bad=$((bad + 1))
            diff -r "$work/pristine/DUKE3D" "$work/w/DUKE3D" | head -3
        fi
    done
    echo "$what: $runs runs, $killed killed mid-way, $bad left the game folder changed"
    total_bad=$((total_bad + bad))
done
[ "$total_bad" = 0 ]
