#!/bin/sh
# The running window as the desktop sees it: its class (WM_CLASS) is the
# desktop entry's StartupWMClass, so a dock matches it to its launcher, and
# it carries the application's icon (_NET_WM_ICON). Needs an X display.
set -u
calyra="$1"
desktopEntry="$2"
title="$3"
for tool in xwininfo xprop; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (./scripts/install-deps.sh installs it)"; exit 1; }
done
home=$(mktemp -d)
HOME="$home" XDG_DATA_HOME= "$calyra" --simulate >"$home/calyra.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$home"' EXIT

class=$(sed -n 's/^StartupWMClass=//p' "$desktopEntry")
[ -n "$class" ] || { echo "$desktopEntry names no StartupWMClass"; exit 1; }

# The window found by its title may be gone by the time it is read (xprop
# then fails with BadWindow, seen on a busy machine while the program
# starts): look again until both properties are read from one window, for at
# most 20 s.
window=
wmClass=
iconProperty=
for attempt in $(seq 80); do
    window=$(xwininfo -root -tree | awk -v title="\"$title\":" 'index($0, title) { print $1; exit }')
    if [ -n "$window" ] \
        && wmClass=$(xprop -id "$window" WM_CLASS 2>/dev/null) \
        && iconProperty=$(xprop -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON 2>/dev/null); then
        break
    fi
    window=
    sleep 0.25
done
[ -n "$window" ] || { echo "no window titled \"$title\" appeared"; cat "$home/calyra.log"; exit 1; }

expected="WM_CLASS(STRING) = \"$class\", \"$class\""
[ "$wmClass" = "$expected" ] || { echo "window class: $wmClass, expected $expected"; exit 1; }

# _NET_WM_ICON is the icon's width, its height, then its pixels as ARGB:
# the pedal drawn opaque over most of the square, not an empty picture.
icon=$(echo "$iconProperty" \
    | awk -F'[=,]' '{ opaque = 0; for (i = 4; i <= NF; i++) if ($i + 0 >= 4278190080) opaque++;
                       printf "%d x %d, %d opaque", $2, $3, opaque }')
case $icon in
    "128 x 128, "*) ;;
    *) echo "window icon: $icon, expected 128 x 128"; exit 1 ;;
esac
opaque=${icon#*, }
[ "${opaque% opaque}" -gt 8192 ] || { echo "window icon: $icon, mostly empty"; exit 1; }
echo "window class \"$class\", icon $icon"
