#!/usr/bin/env bash
# Started where the session gives no D-Bus bus, with dbus-x11 installed (which would
# autolaunch one), the program leaves no bus daemon running and writes nothing under
# HOME. Given a session bus with the accessibility bus on it, the program shows itself to
# screen readers there, and what a screen reader hears of it is checked with a listener
# ($2, tests/qt/atspi_events.cpp).
set -euo pipefail
program=$(realpath "$1")
listener=$(realpath "$2")
if [ "${3:-}" != "--on-display" ]; then
    # shellcheck source=tests/require_tools.sh
    source "$(dirname "$0")/require_tools.sh"
    require_tools Xvfb xauth openbox xdotool xwininfo wmctrl import convert \
        dbus-launch dbus-daemon dbus-send gdbus
    exec bash "$(dirname "$0")/private_display.sh" 1280x1024x24 bash "$0" "$program" "$listener" --on-display
fi

# shellcheck source=tests/e2e_session.sh
source "$(dirname "$0")/e2e_session.sh"

home="$scratch/home"
runtime="$scratch/runtime"
rundir="$scratch/run"
mkdir -p "$home" "$rundir"
mkdir -m 700 "$runtime"
export HOME="$home" XDG_RUNTIME_DIR="$runtime"
unset DBUS_SESSION_BUS_ADDRESS
# A dd.MM.yyyy date, which arms the picture swap.
export LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8

start_program() {
    (cd "$rundir" && exec "$program") &
    pid=$!
    window=$(find_window 20 --class '^velbor$') || fail "the window did not appear"
    sleep 1
}

# Bus daemons and launchers started with this test's HOME in their environment.
bus_processes_of_this_run() {
    local process
    for process in $(pgrep -x dbus-daemon || true) $(pgrep -x dbus-launch || true); do
        if tr '\0' '\n' <"/proc/$process/environ" 2>/dev/null | grep -qxF "HOME=$home"; then
            echo "$process"
        fi
    done
}

start_program
read -r cx cy < <(client_origin)
type_entry 7
check "7! count without a bus" "$(text_at 590 106)" "4"
close_ends_with_exit_code_zero
leftover=$(bus_processes_of_this_run)
[ -z "$leftover" ] || {
    kill $leftover 2>/dev/null || true
    fail "bus processes left running: $(ps -o pid=,args= -p "${leftover//$'\n'/,}")"
}
echo "ok: no bus process left running"
check "files written under HOME" "$(cd "$home" && find . -mindepth 1 | sort | tr '\n' ' ')" ""

# A session bus of the test's own, which starts the accessibility bus on request, as a
# desktop session does; a screen reader switches accessibility on.
read -r address bus < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -s -d ' ')
trap 'kill $wm ${pid} $bus 2>/dev/null || true; rm -rf "$scratch"' EXIT
export DBUS_SESSION_BUS_ADDRESS="$address"
a11y=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress | tr -d ' ')
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null

events="$scratch/events"
"$listener" "$a11y" >"$events" &
listening=$!
trap 'kill $wm ${pid} $listening $bus 2>/dev/null || true; rm -rf "$scratch"' EXIT
timeout 10 grep -q -m 1 '^listening$' <(tail -f "$events") || fail "the listener did not start"

start_program
# The registry lists each accessible application as (bus name, root object).
applications=$(timeout 20 gdbus call --address "$a11y" --dest org.a11y.atspi.Registry \
    --object-path /org/a11y/atspi/accessible/root --method org.a11y.atspi.Accessible.GetChildren)
names=""
for name in $(grep -o "'[^']*', objectpath" <<<"$applications" | cut -d"'" -f2); do
    names+=$(timeout 10 gdbus call --address "$a11y" --dest "$name" \
        --object-path /org/a11y/atspi/accessible/root \
        --method org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible Name || true)
done
[[ "$names" == *"'velbor'"* ]] || fail "not on the accessibility bus: $applications $names"
echo "ok: on the accessibility bus when the session has one"

# What a screen reader hears while n is typed, and when a resize swaps the pictures.
read -r cx cy < <(client_origin)
type_entry 20
check "20! count" "$(text_at 590 106)" "19"
xdotool windowsize --sync "$window" 800 600 || true
sleep 1
heard() { # pattern
    grep -qF -- "$1" "$events" || fail "not heard: '$1'; heard: $(sort -u "$events" | head -n 40)"
    echo "ok: heard '$1'"
}
heard "TextChanged insert 0 количество цифр|19"
heard "StateChanged showing 1 программист у светящегося экрана|"
heard "StateChanged showing 0 портрет инженера в очках|"

# What the entry tells a screen reader of each edit, which it echoes: the text removed or
# put back, at its offset, and nothing after it (a report of the whole text removed and put
# back, as Qt makes of a text set whole, would be echoed instead: "2" for Backspace on 20).
# Whatever the entry reports of one edit comes before the count's announcement, which
# follows once the keys pause (Qt's announcement from Qt 6.8 on, a notice shown before).
reported_since() { # line pattern: waits for the pattern, then an announcement after it
    local deadline=$((SECONDS + 20)) at
    until at=$(tail -n +$(($1 + 1)) "$events" | grep -n -m 1 -- "$2" | cut -d: -f1) &&
        [ -n "$at" ] && tail -n +$(($1 + at)) "$events" |
        grep -qE "^(StateChanged visible 1|Announcement) .*количество цифр"; do
        [ "$SECONDS" -lt "$deadline" ] ||
            fail "no '$2' and announcement; heard: $(tail -n +$(($1 + 1)) "$events" | tr '\n' ';')"
        sleep 0.1
    done
}
entry_reports() { # keys...
    local before
    before=$(wc -l <"$events")
    xdotool key --clearmodifiers "$@"
    reported_since "$before" " n|"
    tail -n +$((before + 1)) "$events" | grep " n|" | tr '\n' ';'
}
entry_typed() { # text
    local before
    before=$(wc -l <"$events")
    type_entry "$1"
    reported_since "$before" "^TextChanged insert $((${#1} - 1)) n|${1: -1}\$"
}
entry_typed 20
check "reported on Backspace on 20" "$(entry_reports BackSpace)" "TextChanged delete 1 n|0;"
check "reported on undo" "$(entry_reports ctrl+z)" "TextChanged insert 1 n|0;"
check "reported on redo" "$(entry_reports ctrl+y)" "TextChanged delete 1 n|0;"
entry_typed "\$1F"
check "reported on Ctrl+Backspace on \$1F" "$(entry_reports ctrl+BackSpace)" "TextChanged delete 1 n|1F;"
check "reported on its undo" "$(entry_reports ctrl+z)" "TextChanged insert 1 n|1F;"
# 10|02: the 0 removed is the first; the undo puts it back there, not after the second.
entry_typed 1002
check "reported on Backspace on 10|02" "$(entry_reports Left Left BackSpace)" "TextChanged delete 1 n|0;"
check "reported on its undo" "$(entry_reports ctrl+z)" "TextChanged insert 1 n|0;"
check "reported on Delete on 1|002" "$(entry_reports Home Right Delete)" "TextChanged delete 1 n|0;"
check "reported on Ctrl+Delete on 1|02" "$(entry_reports ctrl+Delete)" "TextChanged delete 1 n|02;"
# Delete and Ctrl+Delete from one place are one step of the undo.
check "reported on the undo of both" "$(entry_reports ctrl+z)" "TextChanged insert 1 n|002;"
check "reported on cut" "$(entry_reports Home Right shift+End ctrl+x)" "TextChanged delete 1 n|002;"
check "reported on its undo" "$(entry_reports ctrl+z)" "TextChanged insert 1 n|002;"
close_ends_with_exit_code_zero
