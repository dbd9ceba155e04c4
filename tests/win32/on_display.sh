#!/usr/bin/env bash
# Runs a command on a private X server, which Wine needs for the windows of the Windows
# window tests.
#   tests/win32/on_display.sh <command> [args...]
set -euo pipefail
# shellcheck source=tests/require_tools.sh
source "$(dirname "$0")/../require_tools.sh"
require_tools xvfb-run Xvfb xauth
exec xvfb-run -a -s "-screen 0 1024x768x24" "$@" </dev/null
