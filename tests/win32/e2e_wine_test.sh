#!/usr/bin/env bash
# The Windows program as a user meets it under Wine: started on a private X server with a
# window manager, driven with real key presses and mouse clicks, read back through the
# clipboard and from screenshots, resized, and closed through the window manager.
#   tests/win32/e2e_wine_test.sh <wine runner> <velbor.exe> [native velbor]
# The native program, when given, is driven the same way for the digits of 2000! to compare.
set -euo pipefail
runner=$(realpath "$1")
program=$(realpath "$2")
native=${3:+$(realpath "$3")}
if [ "${4:-}" != "--on-display" ]; then
    # shellcheck source=tests/require_tools.sh
    source "$(dirname "$0")/../require_tools.sh"
    require_tools xvfb-run Xvfb xauth openbox xdotool xwininfo xclip wmctrl import convert python3
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$runner" "$program" "$native" \
        --on-display
fi

# Wine's windows answer more slowly than Qt's.
click_pause=0.3
copy_pause=0.5
type_delay=60
# shellcheck source=tests/e2e_session.sh
source "$(dirname "$0")/../e2e_session.sh"

# Starts a program from an empty directory with a Russian short date (dd.MM.yyyy, the shape
# the date schedule reads) and sets pid, window and the client area's origin cx, cy.
start() { # class program...
    local class=$1
    shift
    (cd "$rundir" && LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 exec "$@") &
    pid=$!
    # xdotool gives up on the first window that goes while it looks (BadWindow): Wine's
    # windows of the program before may still be going; it looks again then.
    local deadline=$((SECONDS + 60))
    until window=$(xdotool search --onlyvisible --class "$class" 2>/dev/null | head -n 1) &&
        [ -n "$window" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the window of $* did not appear"
        sleep 0.1
    done
    xdotool windowactivate --sync "$window"
    read -r cx cy < <(client_origin)
}

rundir=$(mktemp -d)
started=$(date +%s%N)
start velbor.exe "$runner" "$program"
echo "ok: window shown $((($(date +%s%N) - started) / 1000000)) ms after the start"

first_look_and_first_request

type_entry 2000
digits=$(text_at 300 66)
check "2000! count" "$(text_at 590 106)" "5736"
check "2000! against Python" "$digits" "$(python3 -c 'import math, sys; getattr(sys, "set_int_max_str_digits", len)(0); print(math.factorial(2000))')"

type_entry 5000
check "refused entry" "$(text_at 100 66)" "2001"
# Typed key by key, "500" was the last request that got through.
check "count kept after refusal" "$(text_at 590 106)" "1135"

# The note covers the panel for the first 2000 timer ticks, some 20 s where the system
# ticks 100 times a second; then the buttons show through.
for _ in $(seq 60); do
    [ "$(pixel 85 140)" != "$(pixel 300 150)" ] && break
    sleep 1
done
panel=$(pixel 300 150)
button=$(pixel 85 140)
[ "$panel" != "$button" ] || fail "Button1 does not show over the panel"
click 164 151
# The section's text may run over the spot, in the panel's text colour.
[ "$(pixel 85 140)" != "$button" ] || fail "Button1 still shows after its click"
echo "ok: section button hidden after its click"
memo=$(text_at 200 300)
[[ "$memo" == *"На главной странице"* ]] || fail "main page section not shown: '$memo'"
echo "ok: main page section shown"
click 324 376
check "section button back after the back button" "$(pixel 85 140)" "$button"

resize_swaps_the_portrait
close_ends_with_exit_code_zero

if [ -n "$native" ]; then
    start '^velbor$' "$native"
    type_entry 2000
    check "2000! against the native program" "$digits" "$(text_at 300 66)"
    wmctrl -c 'velbor ('
    timeout 20 tail --pid="$pid" -f /dev/null || fail "the native program did not close"
    wait "$pid" || true
    pid=""
fi
