#!/bin/sh
# calyra given a backup file that another Calyra program has open: it
# refuses it with the exit code calyra-cli gives for the same refusal (5)
# and leaves the file as it was.
set -u
calyra="$1"
cli="$2"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$cli" --simulate backup "$folder/set.bkp" > /dev/null 2>&1 || { echo "no backup to work on"; exit 1; }
cp "$folder/set.bkp" "$folder/before.bkp"
# The lock another program holds while it works on the file.
flock "$folder/.set.bkp.lock" "$calyra" --backup-file "$folder/set.bkp" --screenshot "$folder/shot.png" 2> "$folder/err"
code=$?
if [ "$code" -ne 5 ]; then
    echo "exit code $code, expected 5"
    cat "$folder/err"
    exit 1
fi
if ! grep -q "in use by another Calyra program" "$folder/err"; then
    echo "the refusal was not said:"
    cat "$folder/err"
    exit 1
fi
if ! cmp -s "$folder/set.bkp" "$folder/before.bkp"; then
    echo "the refused file was changed"
    exit 1
fi
