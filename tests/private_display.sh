#!/usr/bin/env bash
# Runs a command on an Xvfb server of its own, as xvfb-run -a does, but with the display
# number chosen by the server as it starts (-displayfd): xvfb-run -a picks a number no server
# holds yet, so two started at once can pick the same one and the second fails. Tests that
# use this run side by side. Exits with the command's exit code.
# Usage: tests/private_display.sh <width>x<height>x<depth> <command> [args...]
set -euo pipefail
screen=$1
shift
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
# The server reads its cookies whatever display they name; clients look one up by the
# display's number, written below once the server has said it.
: >"$dir/server-auth"
: >"$dir/Xauthority"
xauth -q -f "$dir/server-auth" add :0 . "$cookie"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -auth "$dir/server-auth" \
    3>"$dir/display" >"$dir/log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$dir"' EXIT
number=""
for _ in $(seq 200); do
    # The number comes as a whole line once the server takes connections.
    read -r number <"$dir/display" && break
    number=""
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
[ -n "$number" ] || { cat "$dir/log" >&2; echo "FAIL: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number XAUTHORITY=$dir/Xauthority
xauth -q add "$DISPLAY" . "$cookie"
status=0
"$@" || status=$?
exit "$status"
