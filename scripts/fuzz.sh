#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and libFuzzer and runs each one
# for a while (30 s, or CALYRA_FUZZ_SECONDS) from its seed inputs in
# fuzz/corpus/<name>/. A crash, a hang or an AddressSanitizer report fails
# the run; the input that caused it is kept in <build>/findings/ and its name
# printed, to be replayed with `<build>/fuzz/<name> <input>`.
# What a run finds worth keeping goes into <build>/corpus/<name>/, never into
# the source tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${CALYRA_FUZZ_BUILD_DIR:-$root/build/fuzz}"
seconds="${CALYRA_FUZZ_SECONDS:-30}"

"$root/scripts/install-deps.sh"
# Only the readers under test: no window, no tests, no benchmarks.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCALYRA_FUZZ=ON -DCALYRA_WERROR=ON \
    -DCALYRA_BUILD_GUI=OFF -DCALYRA_BUILD_TESTS=OFF -DCALYRA_BUILD_BENCHMARKS=OFF
cmake --build "$build" -j"$(nproc)" --target calyra_fuzzers

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
mkdir -p "$build/findings"
failed=()
for seeds in "$root"/fuzz/corpus/*/; do
    name=$(basename "$seeds")
    found="$build/corpus/$name"
    mkdir -p "$found"
    echo "-- $name: ${seconds} s"
    # -timeout: one input that takes more than 10 s is a hang, and a failure.
    if ! "$build/fuzz/$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$name-" "$found" "$seeds" 2>"$build/$name.log"; then
        tail -n 40 "$build/$name.log" >&2
        failed+=("$name")
    else
        grep -E '^stat::(number_of_executed_units|new_units_added)' "$build/$name.log" || true
    fi
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzz targets that failed: ${failed[*]} (inputs in $build/findings)" >&2
    exit 1
fi
