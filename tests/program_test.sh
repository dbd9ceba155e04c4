#!/usr/bin/env bash
# Starts the built program on a private X server with a window manager, waits for its
# window to be shown, closes it through the window manager as a user would and expects
# the process to end with exit code 0.
set -euo pipefail
program=$(realpath "$1")

if [ "${2:-}" != "--on-display" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$program" --on-display
fi


openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
# Run from an empty directory: the program needs no file beside it.
cd "$(mktemp -d)"
"$program" &
pid=$!
if ! window=$(timeout 20 xdotool search --sync --onlyvisible --class '^velbor$' | head -n 1); then
    echo "the window did not appear"
    kill "$pid" 2>/dev/null || true
    exit 1
fi
echo "window $window: $(xdotool getwindowname "$window")"
sleep 1
kill -0 "$pid"
wmctrl -c 'velbor ('
status=0
timeout 20 tail --pid="$pid" -f /dev/null || { echo "still running after close"; kill "$pid"; exit 1; }
wait "$pid" || status=$?
echo "exit code $status"
test "$status" -eq 0
test -z "$(ls -A .)" || { echo "the program left files behind"; exit 1; }
