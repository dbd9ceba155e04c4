#!/usr/bin/env bash
# Runs a command on a private X server with a window manager, as in a desktop session:
# Wine waits for a window manager to withdraw each window it unmaps (two seconds without).
#   tests/win32/on_display.sh <command> [args...]
set -euo pipefail
if [ "${1:-}" != "--on-display" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --on-display "$@"
fi
shift
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
# A window mapped before openbox manages the screen would stay unmanaged.
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
"$@" </dev/null
