#!/usr/bin/env bash
# Checks that the tests notice small faults in the program: each mutant of
# scripts/mutants.tsv (see its head for the fields) is put into its source
# file alone, the test programs it names are rebuilt and run, and the file is
# put back before the next one. A mutant is killed when one of its test
# programs fails. Prints the score and every mutant that survived, that no
# longer finds its text exactly once (stale: aim it at the moved code), or
# that does not build; exits 1 when there is any, else 0.
#
# Arguments: words a mutant's line must contain to be tried (all when none),
# for instance the file of a new mutant.
#
# It reuses the build of scripts/test.sh (build/test, or
# CALYRA_TEST_BUILD_DIR) instead of a second full build: the mutant goes into
# the tree that build belongs to, so ninja and ccache rebuild only the file
# changed and relink its test programs. The file is put back after each
# mutant and when the check is stopped (Ctrl+C, a signal); a check killed
# outright leaves the original beside the build, and the next check puts it
# back before anything else. At the end the test programs are rebuilt from
# the untouched code. Leave the tree alone while it runs: an edit of the
# file under a mutant is undone when it is put back. Window tests are not
# run: they need a display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${CALYRA_TEST_BUILD_DIR:-$root/build/test}"
table="$root/scripts/mutants.tsv"
work="$build/mutation"
saved="$work/original"
savedName="$work/original.name"
log="$work/last.log"

# Puts back the file that holds a mutant, if one does.
putBack() {
    if [ -f "$savedName" ]; then
        cp "$saved" "$root/$(cat "$savedName")"
        rm -f "$saved" "$savedName"
    fi
}
trap putBack EXIT
trap 'putBack; exit 130' INT TERM HUP

mkdir -p "$work"
putBack
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja >"$log"
fi

# How often `text` stands in `file`; with a replacement, replaces it.
occurrences() {
    python3 - "$@" <<'PYTHON'
import sys
path, text = sys.argv[1], sys.argv[2]
with open(path, encoding="utf-8", newline="") as source:
    content = source.read()
count = content.count(text)
if len(sys.argv) > 3 and count == 1:
    with open(path, "w", encoding="utf-8", newline="") as source:
        source.write(content.replace(text, sys.argv[3]))
print(count)
PYTHON
}

testProgram() {
    find "$build/tests" -type f -name "$1" -perm -u+x | head -n 1
}

# Runs the named test programs; 0 when all of them pass.
testsPass() {
    local named program filter
    for named in $1; do
        program=$(testProgram "${named%%:*}")
        filter="*"
        # A test program that is not there fails nothing: never a kill.
        [ -n "$program" ] || return 0
        [ "$named" != "${named%%:*}" ] && filter="${named#*:}"
        if ! (cd "$(dirname "$program")" && env -u XDG_DATA_HOME HOME="$build/test-home" \
            timeout 300 "$program" --gtest_filter="$filter" --gtest_brief=1) >>"$log" 2>&1; then
            return 1
        fi
    done
    return 0
}

targetsOf() {
    local named targets=""
    for named in $1; do
        targets+=" ${named%%:*}"
    done
    echo "$targets"
}

# The mutants to try, one line each.
mutants=()
while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in '' | '#'*) continue ;; esac
    for word in "$@"; do
        [[ "$line" == *"$word"* ]] || continue 2
    done
    mutants+=("$line")
done <"$table"

if [ ${#mutants[@]} -eq 0 ]; then
    echo "No mutant of $table holds: $*" >&2
    exit 1
fi

# Every test program named, built from the code as it is: a program that
# does not build without a mutant is never taken for a kill.
allTargets=""
for line in "${mutants[@]}"; do
    IFS=$'\x1f' read -r _ _ _ tests _ <<<"${line//$'\t'/$'\x1f'}"
    allTargets+=" $(targetsOf "$tests")"
done
allTargets=$(echo "$allTargets" | tr ' ' '\n' | sort -u | tr '\n' ' ')
buildTargets() {
    # shellcheck disable=SC2086
    cmake --build "$build" --target $1 >"$log" 2>&1
}
if [ -n "${allTargets// /}" ] && ! buildTargets "$allTargets"; then
    echo "The test programs do not build without a mutant; see $log." >&2
    exit 1
fi
for target in $allTargets; do
    if [ -z "$(testProgram "$target")" ]; then
        echo "$target is no test program of the build." >&2
        exit 1
    fi
done

mkdir -p "$build/test-home"
killed=0
problems=()
started=$(date +%s)
for line in "${mutants[@]}"; do
    # Tabs read as a separator that keeps an empty field (a removed text).
    IFS=$'\x1f' read -r file text replacement tests breaks <<<"${line//$'\t'/$'\x1f'}"
    label="$file: $breaks"
    if [ ! -f "$root/$file" ] || [ "$(occurrences "$root/$file" "$text")" != 1 ]; then
        problems+=("STALE     $label (the text is not there exactly once)")
        echo "stale     $label"
        continue
    fi
    cp "$root/$file" "$saved"
    echo "$file" >"$savedName"
    occurrences "$root/$file" "$text" "$replacement" >/dev/null
    if ! buildTargets "$(targetsOf "$tests")"; then
        putBack
        problems+=("NO BUILD  $label (the mutant does not compile: aim it again)")
        echo "no build  $label"
        continue
    fi
    if testsPass "$tests"; then
        problems+=("SURVIVED  $label (no test of $tests fails)")
        echo "SURVIVED  $label"
    else
        killed=$((killed + 1))
        echo "killed    $label"
    fi
    putBack
done

# The test programs as the code really is, for whoever runs them next.
if [ -n "${allTargets// /}" ]; then
    buildTargets "$allTargets"
fi

echo
echo "Mutation check: $killed of ${#mutants[@]} mutants killed in $(($(date +%s) - started)) s."
if [ ${#problems[@]} -gt 0 ]; then
    printf '%s\n' "${problems[@]}"
    exit 1
fi
