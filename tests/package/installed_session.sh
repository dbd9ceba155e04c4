#!/usr/bin/env bash
# The installed Qt program as a user meets it, on the X server this runs on: its window has
# the class its desktop entry names (docks match the two by it), shows 2000! exactly, and
# closes with exit code 0 leaving no file behind.
#   tests/package/installed_session.sh <program> <window class>
set -euo pipefail
program=$1
wm_class=$2
# shellcheck source=tests/e2e_session.sh
source "$(dirname "$0")/../e2e_session.sh"

rundir=$(mktemp -d)
(cd "$rundir" && LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 exec "$program") &
pid=$!
window=$(find_window 20 --class "^$wm_class\$") || fail "no window of class $wm_class appeared"
check "window class" "$(xprop -id "$window" WM_CLASS)" "WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\""
xdotool windowactivate --sync "$window"
# The note over the panel shows for the first 2000 timer ticks; let it pass.
sleep 3
read -r cx cy < <(client_origin)

first_look_and_first_request
# The panel's caption is whole: its ink (dark on the sky-blue label) ends short of the
# label's right edge, as it does in the designed font's metrics. A wider stand-in font cuts
# the colon and half a letter at the edge.
import -window root "$scratch/shot.png"
ink=$(convert "$scratch/shot.png" -crop "301x20+$((cx + 56))+$((cy + 88))" +repage \
    -colorspace gray -threshold 50% -format '%@' info:)
[[ $ink =~ ^([0-9]+)x[0-9]+\+([0-9]+)\+ ]] || fail "no caption on the panel's label ($ink)"
ink_end=$((BASH_REMATCH[1] + BASH_REMATCH[2]))
[ "${BASH_REMATCH[1]}" -ge 200 ] && [ "$ink_end" -le 293 ] ||
    fail "the panel's caption does not fit its label: ink from ${BASH_REMATCH[2]} to $ink_end of 301 px"
echo "ok: the panel's caption fits its label (ink ends at $ink_end of 301 px)"
type_entry 2000
check "2000! against Python" "$(text_at 300 66)" "$(python3 -c 'import math, sys; getattr(sys, "set_int_max_str_digits", len)(0); print(math.factorial(2000))')"
check "2000! count" "$(text_at 590 106)" "5736"
close_ends_with_exit_code_zero
rm -rf "$rundir"
