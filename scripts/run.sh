#!/usr/bin/env bash
# Builds Calyra and starts it. Arguments go to the program: --simulate talks
# to the simulated pedal instead of a real one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCALYRA_BUILD_TESTS=OFF -DCALYRA_BUILD_BENCHMARKS=OFF
cmake --build "$build" -j"$(nproc)"
exec "$build/app/calyra" "$@"
