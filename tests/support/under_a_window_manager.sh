#!/bin/sh
# Runs a window test program as on a user's desktop: on an X server of its
# own where a small window manager (Openbox) places the windows and moves the
# keyboard focus between them. The rest of the window tests run on a bare
# server, where nothing gives the focus back when a box closes; the tests of
# boxes, menus and the focus run here again to see the program among a
# window manager's rules.
# Usage: under_a_window_manager.sh PROGRAM [ARGUMENTS...]
set -eu
if [ -z "${CALYRA_WINDOW_MANAGER_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" env CALYRA_WINDOW_MANAGER_DISPLAY=1 sh "$0" "$@"
fi
openbox --sm-disable &
manager=$!
trap 'kill "$manager" 2>/dev/null' EXIT
# The manager is there once it names its check window on the root window.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ]; then
        echo "Openbox did not start within 10 seconds" >&2
        exit 1
    fi
    sleep 0.05
done
"$@"
