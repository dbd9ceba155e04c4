#!/usr/bin/env bash
# Measures start-up to the first shown window of the Windows program under wine64, against
# Wine's own Notepad, on a private Xvfb server with no window manager, with the wineserver
# already running (as on a desktop where Wine is in use). The timer is bench/startup_time
# of a native build.
#   bench/startup_time_wine.sh <native build dir> <x86-64 Windows build dir> [runs]
set -euo pipefail
native=$(realpath "${1:?native build dir}")
windows=$(realpath "${2:?x86-64 Windows build dir}")
runs=${3:-15}
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=$windows/wine-prefix
scratch=$(mktemp -d)
trap '"$root/tools/wine-run.sh" --stop "$windows" >/dev/null 2>&1 || true; rm -rf "$scratch"' EXIT
"$root/tools/wine-run.sh" --start "$windows"

# The timer starts one program with no arguments.
printf '#!/bin/sh\nexec "%s" "%s"\n' "$root/tools/wine-run.sh" "$windows/src/app/velbor.exe" \
    >"$scratch/velbor.exe"
printf '#!/bin/sh\nexec "%s" notepad\n' "$root/tools/wine-run.sh" >"$scratch/notepad"
chmod +x "$scratch/velbor.exe" "$scratch/notepad"
xvfb-run -a -s "-screen 0 1024x768x24" "$native/bench/startup_time" "$runs" \
    "$scratch/velbor.exe" "$scratch/notepad"
