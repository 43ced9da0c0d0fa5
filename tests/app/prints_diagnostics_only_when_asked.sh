#!/bin/sh
# calyra prints the link's and the editor's diagnostic lines ("bootModeFlag:
# 6e", "selected: 1") only with -v, and then on standard error: standard
# output holds the status log of a picture taken, nothing else.
set -u
calyra="$1"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
HOME="$folder" "$calyra" --simulate --editor --screenshot shot.png > out 2> err || { echo "no picture taken"; cat err; exit 1; }
if grep -q "bootModeFlag" out err; then
    echo "diagnostic lines without -v:"
    grep -h "bootModeFlag" out err
    exit 1
fi
HOME="$folder" "$calyra" --simulate --editor --screenshot shot.png -v > out 2> err || { echo "no picture taken with -v"; cat err; exit 1; }
if ! grep -q "bootModeFlag" err || grep -q "bootModeFlag" out; then
    echo "with -v the diagnostic lines belong on standard error:"
    cat out err
    exit 1
fi
