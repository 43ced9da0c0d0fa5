#!/usr/bin/env bash
# Completes calyra-cli's words as bash would at a Tab: the completion the
# build wrote, the built program, and a folder holding a backup, a firmware
# package, a swap's recovery file, another file and a subfolder.
set -euo pipefail
completion=$1
program=$2
scratch=$3
source "$(dirname "$0")/expected-files.sh" "$(dirname "$(dirname "$program")")"

rm -rf "$scratch"
mkdir -p "$scratch/sub"
touch "$scratch/live.bkp" "$scratch/new.fdt" "$scratch/kept.swap" "$scratch/notes.txt"
cd "$scratch"
source "$completion"

# The words bash offers when the cursor ends the last word given.
offered() {
    COMP_WORDS=("$program" "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _calyra_cli
    [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}

expect() {
    local want=$1
    shift
    local got
    got=$(offered "$@")
    [ "$got" = "$want" ] || fail "calyra-cli $* <Tab>: offered '$got', expected '$want'"
}

expect "response restore restore-swap " res
expect "help " hel
expect "swap " --simulate -v sw
expect "--trace " --tr
expect "--quiet " --simulate --q
expect "live.bkp sub " restore ""
expect "live.bkp sub " --backup-file ""
expect "live.bkp sub " --backup-file = ""
expect "live.bkp sub " --backup-file live.bkp backup ""
expect "new.fdt sub " update ""
expect "new.fdt sub " package-info ""
expect "kept.swap sub " restore-swap ""
expect "kept.swap live.bkp new.fdt notes.txt sub " --trace ""
expect "backup " help ba
expect "crc: " --simulate --sim-fault cr
expect "" --backup-file live.bkp rename 1 ""
expect "--allow-older --allow-reinstall " update new.fdt --allow
expect "--title " write-preset 1 notes.txt --ti
expect "" read-preset ""
expect "kept.swap live.bkp new.fdt notes.txt sub " read-preset 1 ""
expect "" write-preset 1 notes.txt --title ""
expect "kept.swap live.bkp new.fdt notes.txt sub " response --eq simple ""
expect "kept.swap live.bkp new.fdt notes.txt sub " diff live.bkp ""
expect "" --serial = VL4821 info ""

echo "bash completion: commands, options and files by kind offered"
