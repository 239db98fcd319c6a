#!/usr/bin/env bash
# Builds vexm and starts it on the demo distribution in build/demo.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
vexm_install_deps
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
cd build/demo
exec ./vexm
