#!/usr/bin/env bash
# Builds Calyra and runs its whole test suite. Window tests run under Xvfb.
# Extra arguments are passed to cmake's configure step (for example -DCALYRA_SANITIZE=ON).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${CALYRA_TEST_BUILD_DIR:-$root/build/test}"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALYRA_BUILD_BENCHMARKS=OFF "$@"
cmake --build "$build" -j"$(nproc)"
cd "$build"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$(nproc)"
