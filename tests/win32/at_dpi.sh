#!/usr/bin/env bash
# Runs a Windows program under Wine at the given DPI, on a private X server with a screen of
# the given size. The DPI is a setting of the Wine prefix, which each program reads as it
# starts; it is taken away again afterwards, so that the other tests run at 96 DPI.
#   tests/win32/at_dpi.sh <dpi> <width>x<height> <wine runner> <program.exe> [args...]
# Run from the build tree: the runner finds its Wine prefix from the working directory.
set -euo pipefail
# shellcheck source=tests/require_tools.sh
source "$(dirname "$0")/../require_tools.sh"
require_tools xvfb-run Xvfb xauth
dpi=$1
screen=$2
runner=$3
shift 3
key='HKCU\Control Panel\Desktop'
# Wine keeps the screen's size from the first program of a wineserver's session, so a run on
# a screen of another size has a session of its own; the lasting server the other tests
# share is started again after it. Wine's tests take turns, so nothing else runs meanwhile.
restart_server() {
    "$runner" --stop . >/dev/null 2>&1 || true
}
finish() {
    "$runner" reg delete "$key" /v LogPixels /f >/dev/null 2>&1 || true
    restart_server
    "$runner" --start . >/dev/null 2>&1 || true
}
restart_server
"$runner" reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
trap finish EXIT
status=0
xvfb-run -a -s "-screen 0 ${screen}x24" "$runner" "$@" </dev/null || status=$?
exit "$status"
