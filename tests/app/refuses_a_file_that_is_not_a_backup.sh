#!/bin/sh
# calyra given a file that is not a backup to stand in for the pedal: it
# refuses it with exit code 3 and leaves the file as it was.
set -u
calyra="$1"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
printf 'not a backup' > "$folder/notes.bkp"
"$calyra" --backup-file "$folder/notes.bkp" --screenshot "$folder/shot.png"
code=$?
if [ "$code" -ne 3 ]; then
    echo "exit code $code, expected 3"
    exit 1
fi
if [ "$(cat "$folder/notes.bkp")" != "not a backup" ]; then
    echo "the refused file was changed"
    exit 1
fi
if [ -e "$folder/shot.png" ]; then
    echo "a window was opened for a refused file"
    exit 1
fi
