#!/usr/bin/env bash
# Takes the README's two picture screenshots on a private Xvfb server: the window as it
# first appears (start-up portrait), and after a resize once the date has armed the swap.
#   tools/pictures/screenshots.sh <velbor executable> <output dir>
set -euo pipefail
program=${1:?velbor executable}
out=${2:?output dir}
# The date is read in the regional short format; a Russian desktop is what the program expects.
export LC_ALL=ru_RU.UTF-8
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
exec xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    set -euo pipefail
    source "$2"
    "$0" & pid=$!
    window=$(find_window 20 --pid "$pid")
    # Let the note armed by the date come and go (about 2000 ticks of 1 ms).
    sleep 5
    import -window "$window" "$1/startup_portrait.png"
    # One pixel wider and back: two resizes, the same size in the end.
    xdotool windowsize "$window" 700 453
    sleep 0.5
    xdotool windowsize "$window" 699 453
    sleep 0.5
    import -window "$window" "$1/late_swap.png"
    kill "$pid"
    wait "$pid" || true
' "$program" "$out" "$(cd "$(dirname "$0")/../.." && pwd)/tests/find_window.sh"
