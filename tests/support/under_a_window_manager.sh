#!/bin/sh
# Runs a window test program as on a user's desktop: on an X server of its
# own where a small window manager (Openbox) places the windows and moves the
# keyboard focus between them. The rest of the window tests run on a bare
# server, where nothing gives the focus back when a box closes; the tests of
# boxes, menus and the focus run here again to see the program among a
# window manager's rules.
# The server picks a free display number itself and tells it once it takes
# connections: servers started side by side (other test runs on the same
# machine) never take the same number, as a number guessed from the lock files
# may. Only this run's programs hold its cookie.
# Usage: under_a_window_manager.sh PROGRAM [ARGUMENTS...]
set -eu
folder=$(mktemp -d)
server=""
manager=""
# The manager goes before its server, so that it does not see the server go.
finish() {
    if [ -n "$manager" ]; then
        kill "$manager" 2>/dev/null || true
        wait "$manager" 2>/dev/null || true
    fi
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$folder"
}
trap finish EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# The server takes every cookie its file holds, whatever display it names;
# the clients look theirs up by the number the server chose.
cookie=$(mcookie)
: >"$folder/authority"
xauth -q -f "$folder/authority" add :0 . "$cookie"
mkfifo "$folder/display"
Xvfb -displayfd 3 -auth "$folder/authority" -nolisten tcp -screen 0 1280x1024x24 \
    3>"$folder/display" 2>"$folder/server.log" &
server=$!
number=""
read -r number <"$folder/display" || true
if [ -z "$number" ]; then
    echo "Xvfb did not start:" >&2
    cat "$folder/server.log" >&2
    exit 1
fi
xauth -q -f "$folder/authority" add ":$number" . "$cookie"
DISPLAY=":$number"
XAUTHORITY="$folder/authority"
export DISPLAY XAUTHORITY

openbox --sm-disable &
manager=$!
# The manager is there once it names its check window on the root window.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ] || ! kill -0 "$manager" 2>/dev/null; then
        echo "Openbox did not start" >&2
        exit 1
    fi
    sleep 0.05
done
"$@"
