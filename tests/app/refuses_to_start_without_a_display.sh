#!/bin/sh
# calyra started where no display answers (DISPLAY unset, or naming a display
# with no server behind it): it says that the window needs a display and that
# calyra-cli works without one, and ends with a non-zero exit code instead of
# falling over: 69, the code for a window this system cannot show.
set -u
calyra="$1"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
for display in "" ":47"; do
    if [ -z "$display" ]; then
        env -u DISPLAY "$calyra" --simulate > "$folder/out" 2> "$folder/err"
    else
        DISPLAY="$display" "$calyra" --simulate > "$folder/out" 2> "$folder/err"
    fi
    code=$?
    if [ "$code" -ne 69 ]; then
        echo "DISPLAY='$display': exit code $code, expected 69"
        cat "$folder/err"
        exit 1
    fi
    if ! grep -q "calyra needs a display for its window" "$folder/err" || ! grep -q "calyra-cli works without a display" "$folder/err"; then
        echo "DISPLAY='$display': the refusal was not said:"
        cat "$folder/err"
        exit 1
    fi
done
