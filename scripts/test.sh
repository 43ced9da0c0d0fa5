#!/usr/bin/env bash
# Builds Calyra in its default configuration (what users build, benchmarks
# included) with one difference, a warning in the project's own code stops the
# build, and runs its whole test suite, with each benchmark run once as a
# smoke test, after checking that every library includes only what its links
# reach, in its layer's order, and that every source is laid out as
# .clang-format says. Window tests run under Xvfb.
# Extra arguments are passed to cmake's configure step (for example -DCALYRA_SANITIZE=ON).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${CALYRA_TEST_BUILD_DIR:-$root/build/test}"

"$root/scripts/install-deps.sh"
"$root/scripts/check-layers.py"
"$root/scripts/check-format.sh"
cmake -S "$root" -B "$build" -G Ninja -DCALYRA_WERROR=ON "$@"
cmake --build "$build" -j"$(nproc)"
cd "$build"
unset XDG_DATA_HOME
# The window tests take the keyboard focus and time their events, so they run
# one after another once the parallel part is done.
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c \
    "ctest --output-on-failure -j$(nproc) -LE window && ctest --output-on-failure -L '^window$'"
# Then the tests of boxes, menus and the focus once more under a window
# manager, each program on an X server of its own that it starts itself.
ctest --output-on-failure -L window_manager
