#!/usr/bin/env bash
# Long run of the real program under Xvfb: types numbers across 1..2000 into the entry field
# every few milliseconds and clicks through the site sections panel while the 1 ms timer
# runs, then reports the resident memory after warm-up and at the end, and the requests
# served. Everything is measured from outside: the program reads no option or setting.
# Usage: tools/soak.sh [minutes] [program]   (defaults: 10, build/src/app/velbor)
# Fails when resident memory grows by more than 512 kB after warm-up.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-10}
program=$(realpath "${2:-$root/build/src/app/velbor}")
if [ "${3:-}" != "--on-display" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$minutes" "$program" --on-display
fi

# shellcheck source=tests/find_window.sh
source "$root/tests/find_window.sh"
warmup_seconds=30
growth_limit_kb=512

openbox >/dev/null 2>&1 &
wm=$!
pid=""
rundir=$(mktemp -d)
trap 'kill $wm ${pid} 2>/dev/null || true; rm -rf "$rundir"' EXIT
sleep 0.5

# A dd.MM.yyyy short date, so the date rule arms the note and the price figure moves.
(cd "$rundir" && LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 exec "$program") &
pid=$!
window=$(find_window 20 --class '^velbor$') || {
    echo "the window did not appear"
    exit 1
}
xdotool windowactivate --sync "$window"
read -r cx cy < <(xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$pid/status"; }
click() { xdotool mousemove $((cx + $1)) $((cy + $2)) click 1; }

# Centres of the six section buttons (client x 80..249, 30 high, in screen order) and of
# the back button.
section_y=(151 191 231 271 311 351)
back_x=324
back_y=376
entry_x=104
entry_y=66

numbers=0
keystrokes=0
sections=0
peak_kb=0
start_kb=""
began=$(date +%s)
deadline=$((began + minutes * 60))
next_sample=$began
while [ "$(date +%s)" -lt "$deadline" ]; do
    # A stride prime to 2000 visits every n of 1..2000 once per 2000 numbers, mixing the
    # factorial regimes instead of sweeping them in order.
    # One xdotool process per batch of 50 numbers: starting it costs tens of milliseconds,
    # and its "type" command several per character, while "key" sends a digit in about one.
    batch=(mousemove $((cx + entry_x)) $((cy + entry_y)) click 1)
    for _ in $(seq 50); do
        n=$(((numbers * 797) % 2000 + 1))
        batch+=(key --clearmodifiers --delay 2 ctrl+a key --delay 2)
        for ((k = 0; k < ${#n}; k++)); do
            batch+=("${n:k:1}")
        done
        numbers=$((numbers + 1))
        keystrokes=$((keystrokes + ${#n}))
    done
    xdotool "${batch[@]}"
    click 164 "${section_y[$((sections % 6))]}"
    sleep 0.02
    click "$back_x" "$back_y"
    sections=$((sections + 1))

    now=$(date +%s)
    if [ -z "$start_kb" ] && [ "$now" -ge $((began + warmup_seconds)) ]; then
        start_kb=$(rss_kb)
        start_numbers=$numbers
        peak_kb=$start_kb
        echo "after warm-up (${warmup_seconds} s): VmRSS ${start_kb} kB"
    fi
    if [ "$now" -ge "$next_sample" ]; then
        kb=$(rss_kb)
        [ "$kb" -gt "$peak_kb" ] && peak_kb=$kb
        echo "$((now - began)) s: VmRSS ${kb} kB, ${numbers} numbers typed"
        next_sample=$((now + 60))
    fi
done
end_kb=$(rss_kb)
[ "$end_kb" -gt "$peak_kb" ] && peak_kb=$end_kb
elapsed=$(($(date +%s) - began))

# The program must still answer: 1000! has 2568 digits, read back through the clipboard.
xdotool mousemove $((cx + entry_x)) $((cy + entry_y)) click 1 \
    key --clearmodifiers ctrl+a key --delay 20 1 0 0 0
sleep 1
printf 'none' | xclip -selection clipboard
xdotool mousemove $((cx + 590)) $((cy + 106)) click 1 key --clearmodifiers ctrl+a ctrl+c
sleep 0.5
count=$(xclip -o -selection clipboard)

wmctrl -c 'velbor ('
timeout 20 tail --pid="$pid" -f /dev/null || {
    echo "still running after the close request"
    exit 1
}
status=0
wait "$pid" || status=$?
pid=""

growth=$((end_kb - start_kb))
cat <<EOF
soak: ${elapsed} s with the 1 ms timer running
numbers typed: ${numbers} (${keystrokes} keystrokes, each one factorial request)
numbers typed after warm-up: $((numbers - start_numbers))
section button and back clicks: ${sections} each
VmRSS after warm-up: ${start_kb} kB
VmRSS at the end:    ${end_kb} kB (growth ${growth} kB, peak after warm-up ${peak_kb} kB)
digit count shown for 1000 at the end: ${count}
exit code after the close request: ${status}
EOF
[ "$status" -eq 0 ] || exit 1
[ "$count" = "2568" ] || {
    echo "the program no longer answers 1000 with 2568 digits"
    exit 1
}
if [ "$growth" -gt "$growth_limit_kb" ]; then
    echo "resident memory grew by more than ${growth_limit_kb} kB after warm-up"
    exit 1
fi
