#!/usr/bin/env bash
# Installs the build into a staging root the way a distribution would
# (prefix /usr) and checks that every desktop file is in place and valid:
# desktop-file-validate for the entry, appstreamcli for the metainfo and the
# tree, and each PNG icon drawn at its own size.
set -euo pipefail
build=$1
stage=$2
source "$(dirname "$0")/expected-files.sh"
requireTool desktop-file-validate
requireTool appstreamcli

rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null

for file in "${expectedFiles[@]}"; do
    [ -f "$stage/$file" ] || fail "not installed: /$file"
done

desktop-file-validate "$stage/usr/share/applications/$appId.desktop"
appstreamcli validate --no-net "$stage/usr/share/metainfo/$appId.metainfo.xml"
appstreamcli validate-tree --no-net "$stage"

# Width and height of a PNG: the first two fields of its IHDR chunk, bytes 16 to 23.
pngSize() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'
}
for sizePx in "${iconSizesPx[@]}"; do
    png="$stage/usr/share/icons/hicolor/${sizePx}x${sizePx}/apps/$appId.png"
    actual=$(pngSize "$png")
    [ "$actual" = "${sizePx}x${sizePx}" ] || fail "$png is $actual pixels"
done


# The manual pages read without a complaint from man and hold the sections a
# reader looks for; the commands are those of --help, which they are made from.
for page in calyra calyra-cli; do
    file="$stage/usr/share/man/man1/$page.1.gz"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page(1): $warnings"
done
for page in calyra calyra-cli; do
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$stage/usr/share/man/man1/$page.1.gz" 2>/dev/null)
    for heading in SYNOPSIS OPTIONS "EXIT STATUS" ENVIRONMENT FILES; do
        grep -q "^$heading" <<<"$text" || fail "$page(1) has no $heading section"
    done
done

echo "install tree: ${#expectedFiles[@]} files in place, desktop entry, metainfo and manual pages valid"
