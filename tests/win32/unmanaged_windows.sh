#!/usr/bin/env bash
# Under Wine, keeps the windows of the named programs out of a window manager's hands, as
# Windows keeps its own: Wine draws their frames, no window manager's late answer to an
# earlier resize can undo a later one, and Wine does not wait for a window manager to
# withdraw each window it unmaps (two seconds where there is none).
#   tests/win32/unmanaged_windows.sh <wine runner> <program name>...
# Run from the build tree: the runner finds its Wine prefix from the working directory.
set -euo pipefail
runner=$1
shift
for name in "$@"; do
    "$runner" reg add "HKCU\\Software\\Wine\\AppDefaults\\$name.exe\\X11 Driver" \
        /v Managed /d N /f >/dev/null
done
