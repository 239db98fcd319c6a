#!/usr/bin/env bash
# Builds and runs every test: the normal build (unit, screen and end-to-end
# tests), the benchmarks in their quick mode (a benchmark that cannot run
# fails here; its figures never do), each fuzz target for 30 seconds, then
# the unit and screen tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and last the Windows build with its tests under
# Wine (scripts/windows.sh test; VEXM_WINDOWS=0 leaves it out).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
vexm_install_deps
jobs="$(nproc)"

# The core reaches its host only through the platform's contract.
scripts/check-includes.sh

cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs"
ctest --preset default -j"$jobs"

bench/run.sh --quick build

# Every fuzz target for a short while (scripts/fuzz.sh takes a longer time).
scripts/fuzz.sh "${VEXM_FUZZ_SECONDS:-30}"

cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"

if [ "${VEXM_WINDOWS:-1}" != 0 ]; then
    scripts/windows.sh test
fi
