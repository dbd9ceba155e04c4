#!/usr/bin/env bash
# The program as a user meets it: started on a private X server with a window manager,
# driven with real key presses and mouse clicks, read back through the clipboard and
# from screenshots, resized, and closed through the window manager.
set -euo pipefail
program=$(realpath "$1")
if [ "${2:-}" != "--on-display" ]; then
    # shellcheck source=tests/require_tools.sh
    source "$(dirname "$0")/require_tools.sh"
    require_tools Xvfb xauth openbox xdotool xwininfo xprop xclip wmctrl import convert
    exec bash "$(dirname "$0")/private_display.sh" 1280x1024x24 bash "$0" "$program" --on-display
fi

# shellcheck source=tests/e2e_session.sh
source "$(dirname "$0")/e2e_session.sh"

# Run from an empty directory: the program needs no file beside it and writes none.
rundir=$(mktemp -d)
# A Russian short date (dd.MM.yyyy) is the shape the date schedule reads.
(cd "$rundir" && LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 exec "$program") &
pid=$!
window=$(find_window 20 --class '^velbor$') || fail "the window did not appear"
xdotool windowactivate --sync "$window"
# The note over the panel shows for the first 2000 timer ticks; let it pass.
sleep 4

read -r cx cy < <(client_origin)

# The designed size is the outer one: client area plus the frame the window manager drew.
read -r client_w client_h < <(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
check "outer size, frame included" "$((client_w + left + right))x$((client_h + top + bottom))" "699x453"

first_look_and_first_request

type_entry 2000
digits=$(text_at 300 66)
check "2000! count" "$(text_at 590 106)" "5736"
check "2000! digits shown" "${#digits}" "5736"
[[ "$digits" =~ ^[1-9][0-9]*$ ]] || fail "2000! is not a digit string"

type_entry 5000
check "refused entry" "$(text_at 100 66)" "2001"
# Typed key by key, "500" was the last request that got through.
check "count kept after refusal" "$(text_at 590 106)" "1135"

panel=$(pixel 300 150)
button=$(pixel 85 140)
[ "$panel" != "$button" ] || fail "Button1 does not show over the panel"
click 164 151
check "section button hidden after its click" "$(pixel 85 140)" "$panel"
memo=$(text_at 200 300)
[[ "$memo" == *"На главной странице"* ]] || fail "main page section not shown: '$memo'"
echo "ok: main page section shown"
click 324 376
check "section button back after the back button" "$(pixel 85 140)" "$button"

# A middle-click paste after typing is a step of its own, undone by the same Ctrl+Z.
# Texts that another program holds in the clipboard, pasted as it gives them: the first line
# only, and a leading U+FEFF kept, as in the Windows build.
paste_entry() { # printf format of the bytes
    click 100 66
    xdotool key --clearmodifiers ctrl+a BackSpace
    # shellcheck disable=SC2059
    printf "$1" | xclip -selection clipboard
    xdotool key --clearmodifiers ctrl+v
    sleep 0.3
}
paste_entry '12\n34'
check "pasted two lines" "$(text_at 100 66)" "12"
paste_entry '\xef\xbb\xbf20'
check "count for a pasted U+FEFF and 20" "$(text_at 590 106)" "1"

# Selecting the digit count makes it the selection that the middle button pastes. (After a
# middle-click paste Qt answers clipboard requests only after a few seconds, so this comes
# late.)
type_entry 5
click 590 106
xdotool key --clearmodifiers ctrl+a
xdotool mousemove --sync $((cx + 118)) $((cy + 66)) click 2
sleep 0.3
check "middle-click paste" "$(text_at 100 66)" "53"
xdotool key --clearmodifiers End ctrl+z
sleep 0.3
check "undo of the paste" "$(text_at 100 66)" "5"

resize_swaps_the_portrait
close_ends_with_exit_code_zero

# Destroyed by another client, the window takes the program with it.
(cd "$rundir" && exec "$program") &
pid=$!
window=$(find_window 20 --class '^velbor$') || fail "the second window did not appear"
xdotool windowclose "$window"
timeout 10 tail --pid="$pid" -f /dev/null || fail "still running after its window was destroyed"
status=0
wait "$pid" || status=$?
pid=""
check "exit code after the window was destroyed" "$status" "0"

# Twice as large, the window no longer fits the 1280 × 1024 screen at its place: it moves in,
# its top left corner and caption bar first.
(cd "$rundir" && QT_SCALE_FACTOR=2 exec "$program") &
pid=$!
window=$(find_window 20 --class '^velbor$') || fail "the scaled window did not appear"
sleep 1
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
read -r cx cy < <(client_origin)
# Scaled coordinates may round the frame a pixel in.
frame_left=$((cx - left))
[ "$frame_left" -ge 0 ] && [ "$frame_left" -le 2 ] ||
    fail "the scaled window's frame is not at the screen's left edge ($frame_left)"
frame_top=$((cy - top))
[ "$frame_top" -ge 0 ] || fail "the caption bar is above the screen ($frame_top)"
read -r client_h < <(xwininfo -id "$window" | awk '/Height:/ {print $2}')
[ $((cy + client_h + bottom)) -le 1024 ] || fail "the scaled window reaches below the screen"
echo "ok: scaled window moved onto the screen"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
