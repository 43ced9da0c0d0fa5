#!/usr/bin/env bash
# Builds Calyra in its default configuration (what users build, benchmarks
# included) and runs its whole test suite, with each benchmark run once as a
# smoke test. Window tests run under Xvfb.
# Extra arguments are passed to cmake's configure step (for example -DCALYRA_SANITIZE=ON).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${CALYRA_TEST_BUILD_DIR:-$root/build/test}"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja "$@"
cmake --build "$build" -j"$(nproc)"
cd "$build"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$(nproc)"
