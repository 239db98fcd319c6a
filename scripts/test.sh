#!/usr/bin/env bash
# Builds and runs every test: the normal build (unit, screen and end-to-end
# tests), the benchmarks in their quick mode (a benchmark that cannot run
# fails here; its figures never do), each fuzz target for 30 seconds, then
# the unit and screen tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
vexm_install_deps
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

bench/run.sh --quick build

# Every fuzz target for a short while (scripts/fuzz.sh takes a longer time).
scripts/fuzz.sh "${VEXM_FUZZ_SECONDS:-30}"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVEXM_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j"$jobs" -LE e2e)
