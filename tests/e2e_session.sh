# Shared by the end-to-end tests: a window manager on the test's X server, checks, and the
# user's gestures on the program's window ($window), at points of its client area, whose
# origin on the screen the test keeps in cx and cy. A slower program sets longer pauses
# (seconds) and a longer delay between typed keys (milliseconds) before sourcing this.
click_pause=${click_pause:-0.2}
copy_pause=${copy_pause:-0.3}
type_delay=${type_delay:-40}
# shellcheck source=tests/find_window.sh
source "$(dirname "${BASH_SOURCE[0]}")/find_window.sh"

fail() {
    echo "FAIL: $*"
    exit 1
}
check() { # name actual expected
    if [ "$2" != "$3" ]; then
        fail "$1: got '$2', expected '$3'"
    fi
    echo "ok: $1"
}

scratch=$(mktemp -d)
openbox >/dev/null 2>&1 &
wm=$!
pid=""
trap 'kill $wm ${pid} 2>/dev/null || true; rm -rf "$scratch"' EXIT
sleep 0.5

# The client area's origin on the screen, as "x y", of the window in $window.
client_origin() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'
}
# Colour of a client-area point, as RRGGBB.
pixel() {
    import -window root "$scratch/shot.png"
    convert "$scratch/shot.png" -format "%[hex:p{$((cx + $1)),$((cy + $2))}]" info: | cut -c1-6
}
click() {
    xdotool mousemove --sync $((cx + $1)) $((cy + $2)) click 1
    sleep "$click_pause"
}
# Text of the field or box at a client point, read through the clipboard.
text_at() {
    printf 'none' | xclip -selection clipboard
    click "$1" "$2"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    sleep "$copy_pause"
    xclip -o -selection clipboard
}
type_entry() {
    click 100 66
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay "$type_delay" "$1"
    sleep 0.5
}

# The bands in their colours, the portrait's white border, and 7! for a typed 7.
first_look_and_first_request() {
    check "title band" "$(pixel 300 20)" "00FFFF"
    check "digit-count band" "$(pixel 400 110)" "FFFF00"
    check "backdrop left of the panel" "$(pixel 59 250)" "A6CAF0"
    check "backdrop above the panel" "$(pixel 365 112)" "A6CAF0"
    check "portrait's white border" "$(pixel 450 221)" "FFFFFF"
    type_entry 7
    check "7! digits" "$(text_at 300 66)" "5040"
    check "7! count" "$(text_at 590 106)" "4"
}

# A resize is taken as asked; once the date has armed the swap, it brings the second picture.
resize_swaps_the_portrait() {
    xdotool windowsize --sync "$window" 800 600 || true
    sleep 1
    read -r width height < <(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
    check "window takes the requested size" "${width}x${height}" "800x600"
    if [ "$(date +%Y%m)" -ge 201111 ]; then
        [ "$(pixel 450 221)" != "FFFFFF" ] || fail "the portrait was not swapped on resize"
        check "swapped picture has no red" "$(pixel 417 165 | cut -c1-2)" "00"
        echo "ok: portrait swapped on resize"
    fi
}

# Closed through the window manager, the program ($pid, started in $rundir) ends with exit
# code 0 and leaves no file behind.
close_ends_with_exit_code_zero() {
    wmctrl -c 'velbor ('
    timeout 20 tail --pid="$pid" -f /dev/null || fail "still running after the close request"
    local status=0
    wait "$pid" || status=$?
    pid=""
    check "exit code" "$status" "0"
    check "files left behind" "$(ls -A "$rundir")" ""
}
