#!/usr/bin/env bash
# Builds and runs every benchmark, in a private X display, and prints each
# figure beside its goal:
#   - the refresh clock: retrace waits still and fading, and a fade beside one
#     busy process per core (goal: within 0.5 %);
#   - processor time per presented frame against a plain SDL2 program (goal:
#     within 1.3 times);
#   - start-up: process start to the first frame, vexm against a minimal SDL2
#     program (goal: within 1.2 times);
#   - at the main menu: processor time while vexm waits for a key (goal: under
#     1 % of a core), its resident memory against a plain SDL2 program's
#     (goal: within 1.05 times) and the shared libraries it loads (goal: a
#     plain SDL2 program's, and at most the PNG library and zlib more);
#   - every headless bench_<name> program: the file work of an install against
#     cp, the map browser and information screen against plain reads, a
#     game folder crowded with files (bench_bigfolder), and finding the game
#     among thousands in Steam libraries (bench_detect, goal: under 0.1 s).
# The figures never fail: the exit code is 0 unless a benchmark could not run.
#
#   bench/run.sh [--quick] [BUILD_DIR]     --quick: fewer repetitions, smaller folders
set -uo pipefail
cd "$(dirname "$0")/.."
quick=0
if [ "${1:-}" = --quick ]; then quick=1; shift; fi
source scripts/deps.sh
vexm_install_deps
build="${1:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
cmake --build "$build" -j2 >/dev/null || exit 1

source tests/e2e/lib.sh
e2e_init "$build"
bench="$E2E_BUILD/bench"
broken=0
step() {  # runs a benchmark program; a program that fails is a broken benchmark
    "$@" || { echo "BROKEN: $* ended with exit code $?" >&2; broken=1; }
}
if [ "$quick" = 1 ]; then
    waits=140 frames=60 rounds=3 seconds=2 installs=1 runs=5 files=20000 big_rounds=1
else
    waits=700 frames=300 rounds=9 seconds=5 installs=5 runs=41 files=100000 big_rounds=5
fi

# The refresh clock and the cost of a frame.
step "$bench/bench_retrace" "$waits"
step "$bench/bench_frames" "$frames"

# Start-up to the first frame.
e2e_demo start
mkdir -p "$E2E_TMP/minimal"
step "$bench/bench_firstframe" "$bench/libbench_firstframe_shim.so" "$rounds" \
    "$E2E_TMP/start" ./vexm "$E2E_TMP/minimal" "$bench/bench_minimal_sdl"

# At the main menu. Processor time: clock ticks of user and system time from
# /proc/PID/stat over a few seconds.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
cpu_over() {  # PID SECONDS -> percent of one core
    local t0 t1 s0 s1
    t0="$(ticks "$1")"; s0="$(date +%s.%N)"
    sleep "$2"
    t1="$(ticks "$1")"; s1="$(date +%s.%N)"
    awk -v d="$((t1 - t0))" -v hz="$(getconf CLK_TCK)" -v s="$(awk -v a="$s0" -v b="$s1" 'BEGIN { print b - a }')" \
        'BEGIN { printf "%.2f", d / hz / s * 100 }'
}
rss_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status"; }
e2e_demo menu
e2e_start "$E2E_TMP/menu"
intro="$(cpu_over "$E2E_PID" "$seconds")"
e2e_idle 0
menu="$(cpu_over "$E2E_PID" "$seconds")"
echo "CPU: ${menu} % of a core waiting at the main menu (goal: under 1 %) $(awk -v m="$menu" \
    'BEGIN { print (m < 1.0) ? "ok" : "OFF" }')  (during the intro: ${intro} %)"
vexm_rss="$(rss_kb "$E2E_PID")"
e2e_keys Escape
e2e_wait_exit 10

"$bench/bench_minimal_sdl" 30 &
plain_pid=$!
sleep 3
plain_rss="$(rss_kb "$plain_pid")"
kill "$plain_pid" 2>/dev/null; wait "$plain_pid" 2>/dev/null
awk -v a="$vexm_rss" -v b="$plain_rss" 'BEGIN { r = a / b;
    printf "resident memory at the main menu: vexm %.1f MB, plain SDL2 program %.1f MB, ratio %.3f (goal 1.05x) %s\n",
    a / 1024, b / 1024, r, r <= 1.05 ? "ok" : "OVER" }'
libs_vexm="$(ldd "$E2E_BUILD/vexm" | wc -l)"
libs_plain="$(ldd "$bench/bench_minimal_sdl" | wc -l)"
echo "shared libraries: vexm $libs_vexm, plain SDL2 program $libs_plain (goal: at most 2 more, libpng and zlib)" \
    "$([ "$libs_vexm" -le $((libs_plain + 2)) ] && echo ok || echo OVER)"

# Headless benchmarks.
for b in "$bench"/bench_*; do
    [ -x "$b" ] || continue
    case "$(basename "$b")" in
        bench_retrace | bench_frames | bench_firstframe | bench_minimal_sdl | *.so) ;;
        bench_install) step "$b" "$installs" ;;
        bench_maps) step "$b" "$runs" ;;
        bench_bigfolder) step "$b" "$files" "$big_rounds" ;;
        bench_detect) step "$b" 5000 "$rounds" ;;
        *) step "$b" ;;
    esac
done
[ "$broken" = 0 ] && echo "benchmarks: all ran" || echo "benchmarks: some could not run" >&2
exit "$broken"
