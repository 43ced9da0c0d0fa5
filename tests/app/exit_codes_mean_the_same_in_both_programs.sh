#!/bin/sh
# The exit codes that calyra and calyra-cli both list in their usage mean the
# same in both: one meaning per code.
set -u
calyra="$1"
cli="$2"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
# Each code's meaning on one line: "<code> <words>", from the usage's
# "Exit status:" section.
meanings() {
    awk '/^Exit status:/ { inside = 1; next }
         inside && /^$/ { exit }
         inside && /^  [0-9]/ { if (code != "") print code, words; code = $1; $1 = ""; words = $0; next }
         inside { $1 = $1; words = words " " $0 }
         END { if (code != "") print code, words }'
}
env -u DISPLAY "$calyra" --help | meanings > "$folder/window"
"$cli" --help | meanings > "$folder/cli"
if [ ! -s "$folder/window" ] || [ ! -s "$folder/cli" ]; then
    echo "an Exit status section is missing"
    exit 1
fi
status=0
while read -r code words; do
    other=$(awk -v code="$code" '$1 == code { $1 = ""; sub(/^ /, ""); print }' "$folder/cli")
    if [ -n "$other" ] && [ "$other" != "$words" ]; then
        echo "exit code $code: calyra says '$words', calyra-cli says '$other'"
        status=1
    fi
done < "$folder/window"
exit $status
