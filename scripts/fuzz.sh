#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each
# for SECONDS (default 30), starting from its seeds. A crash or hang is saved
# under build-fuzz/findings/<target>/; keep it as a regression case by
# copying it into tests/fuzz/regress/<target>/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
source scripts/deps.sh
vexm_install_deps clang libclang-rt-14-dev
seconds="${1:-30}"
shift || true

cmake --preset fuzz >/dev/null
# Only the fuzz programs: the rest of the tree is built by the other builds.
fuzz_targets=()
for f in tests/fuzz/targets/*.cpp; do
    n="$(basename "$f" .cpp)"
    [ "$n" = common ] || fuzz_targets+=("fuzz_$n")
done
cmake --build --preset fuzz -j"$(nproc)" --target "${fuzz_targets[@]}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for f in build-fuzz/tests/fuzz_*; do targets+=("$(basename "$f" | sed 's/^fuzz_//')"); done
fi
status=0
for t in "${targets[@]}"; do
    # The targets change directory: every path handed over is absolute.
    corpus="$root/build-fuzz/corpus/$t"
    findings="$root/build-fuzz/findings/$t"
    mkdir -p "$corpus" "$findings"
    seeds=()
    [ -d "tests/fuzz/seeds/$t" ] && seeds+=("$root/tests/fuzz/seeds/$t")
    [ -d "tests/fuzz/regress/$t" ] && seeds+=("$root/tests/fuzz/regress/$t")
    # An art file holds three records of up to 64772 bytes.
    maxlen=70000
    [ "$t" = art ] && maxlen=200000
    echo "== fuzz_$t for ${seconds}s"
    if ! "build-fuzz/tests/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$maxlen" \
            -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "${seeds[@]}" \
            >"build-fuzz/fuzz_$t.log" 2>&1; then
        echo "fuzz_$t found a fault; see build-fuzz/fuzz_$t.log and $findings"
        status=1
    fi
    grep -E "^stat::number_of_executed_units|^Done|cov:" "build-fuzz/fuzz_$t.log" | tail -2
done
exit $status
