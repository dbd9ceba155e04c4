#!/usr/bin/env bash
# What a blind user hears of the program through Debian's screen reader: Orca runs
# against the program on a headless X server, with a session bus, an accessibility bus
# and a speech server (speaking through its silent dummy output) of the test's own, and
# the test reads each of Orca's utterances from its debug log as it is written.
# Usage: orca_test.sh <velbor> [locale ...] (default: ru_RU.UTF-8 en_US.UTF-8)
set -euo pipefail
program=$(realpath "$1")
shift
if [ "${1:-}" != "--on-display" ]; then
    # shellcheck source=tests/require_tools.sh
    source "$(dirname "$0")/require_tools.sh"
    require_tools Xvfb xauth openbox xdotool xwininfo wmctrl xclip dbus-daemon dbus-send \
        orca speech-dispatcher
    exec bash "$(dirname "$0")/private_display.sh" 1280x1024x24 bash "$0" "$program" --on-display "$@"
fi
shift
locales=("$@")
[ ${#locales[@]} -gt 0 ] || locales=(ru_RU.UTF-8 en_US.UTF-8)
here=$(dirname "$(realpath "$0")")

# shellcheck source=tests/e2e_session.sh
source "$here/e2e_session.sh"
# shellcheck source=tests/orca/listen.sh
source "$here/orca/listen.sh"
# A command that fails outside a check ends the run: say which, and where.
set -E
# A command substitution's own failures are the check's to judge.
trap 'failed_status=$?; [ "$BASH_SUBSHELL" -gt 0 ] ||
    echo "FAIL: line $LINENO of ${BASH_SOURCE[0]##*/}: $BASH_COMMAND (status $failed_status)" >&2' ERR

for locale in "${locales[@]}"; do
    echo "== Orca in $locale"
    start_session "$locale"
    # shellcheck source=tests/orca/checks.sh
    source "$here/orca/checks.sh"
    # shellcheck source=tests/orca/refusal_focus_date.sh
    source "$here/orca/refusal_focus_date.sh"
    end_session
done
