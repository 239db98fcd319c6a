#!/usr/bin/env bash
# Builds and runs every benchmark, in a private X display:
#   - the refresh clock: 700 retrace waits against 700 / 70.086 s (goal: within 0.5 %);
#   - start-up: process start to the first frame, vexm against a minimal SDL2
#     program (goal: within 1.2 times);
#   - CPU used by vexm while it waits for a key at the main menu (goal: under 1 %
#     of a core), and, for comparison, while it plays the intro;
#   - every headless bench_<name> program there is.
# Exit code 0 when every goal is met.   bench/run.sh [BUILD_DIR]
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
vexm_install_deps
build="${1:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
cmake --build "$build" -j2 >/dev/null || exit 1

source tests/e2e/lib.sh
e2e_init "$build"
bench="$E2E_BUILD/bench"
failed=0

# The refresh clock.
"$bench/bench_retrace" || failed=1

# Start-up to the first frame.
e2e_demo start
mkdir -p "$E2E_TMP/minimal"
"$bench/bench_firstframe" "$bench/libbench_firstframe_shim.so" 9 \
    "$E2E_TMP/start" ./vexm "$E2E_TMP/minimal" "$bench/bench_minimal_sdl" || failed=1

# CPU while the program waits at the main menu: clock ticks of user and
# system time from /proc/PID/stat over about 5 s.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
cpu_over() {  # PID SECONDS -> percent of one core
    local t0 t1 s0 s1
    t0="$(ticks "$1")"; s0="$(date +%s.%N)"
    sleep "$2"
    t1="$(ticks "$1")"; s1="$(date +%s.%N)"
    awk -v d="$((t1 - t0))" -v hz="$(getconf CLK_TCK)" -v s="$(awk -v a="$s0" -v b="$s1" 'BEGIN { print b - a }')" \
        'BEGIN { printf "%.2f", d / hz / s * 100 }'
}
e2e_demo menu
e2e_demo expect
e2e_expectframe "$E2E_TMP/expect" "$E2E_TMP/menu.png" || exit 1
e2e_start "$E2E_TMP/menu"
intro="$(cpu_over "$E2E_PID" 5)"
e2e_wait_frame "$E2E_TMP/menu.png" 20
menu="$(cpu_over "$E2E_PID" 5)"
verdict="$(awk -v m="$menu" 'BEGIN { print (m < 1.0) ? "ok" : "OFF" }')"
echo "CPU: ${menu} % of a core waiting at the main menu  $verdict  (intro: ${intro} %)"
[ "$verdict" = ok ] || failed=1
e2e_keys Escape
e2e_wait_exit 10

# Headless benchmarks, if any.
for b in "$bench"/bench_*; do
    case "$(basename "$b")" in
        bench_retrace | bench_firstframe | bench_minimal_sdl | *.so) ;;
        *) [ -x "$b" ] && { "$b" || failed=1; } ;;
    esac
done
exit "$failed"
