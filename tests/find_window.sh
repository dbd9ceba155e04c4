# shellcheck shell=bash
# Sourced by every script that looks for a program's window on an X server (e2e_session.sh
# brings it to the end-to-end tests). The search terms are xdotool search's.

# The shown windows that match, one a line; fails (status 1) when none does. Windows made and
# destroyed all the time (by Wine, by a window manager) end xdotool's walk of the tree with an
# X error (BadWindow) when one goes while it is read, which says nothing about the window
# sought: walk again.
shown_windows() { # terms...
    local found status err
    err=$(mktemp)
    for _ in $(seq 20); do
        status=0
        found=$(xdotool search --onlyvisible "$@" 2>"$err") || status=$?
        if ! grep -q 'X Error' "$err"; then
            rm -f "$err"
            [ -n "$found" ] && printf '%s\n' "$found"
            return "$status"
        fi
        sleep 0.2
    done
    cat "$err" >&2
    rm -f "$err"
    return 2
}

# The first shown window that matches, once one shows; fails when none has in the time given.
find_window() { # seconds, terms...
    local deadline=$((SECONDS + $1)) found
    shift
    until found=$(shown_windows "$@"); do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
    head -n 1 <<<"$found"
}
