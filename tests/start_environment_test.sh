#!/usr/bin/env bash
# The program started where its window cannot show, or where Qt would misread the settings:
# each row runs it on an X server of its own, with a window manager, with the row's changes
# to the environment, and checks what a user meets: the exit code, the whole of what it
# writes to stderr, and whether the window shows at its designed size. No row leaves a file
# in HOME or in the temporary directory.
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/find_window.sh
source "$here/find_window.sh"

# name | X screen depth | environment: VAR=value sets, -VAR unsets; @free is a display that
# no server holds | exit code | window shown | stderr, a pattern of the whole text
rows=(
    'plain_display|24||0|yes|'
    'eight_bit_display|8||1|no|velbor: the X display ":[0-9]+" has 8-bit colour; velbor needs at least 15-bit'
    'no_display|24|-DISPLAY|1|no|velbor: cannot connect to an X display: no DISPLAY is set'
    'unreachable_display|24|DISPLAY=@free|1|no|velbor: cannot connect to the X display ":[0-9]+"'
    'unknown_platform|24|QT_QPA_PLATFORM=nowhere|1|no|velbor: cannot start the Qt platform "nowhere" named by QT_QPA_PLATFORM'
    'zero_scale_factor|24|QT_SCALE_FACTOR=0|0|yes|velbor: QT_SCALE_FACTOR=0 ignored: a scale factor must be above 0'
    'negative_scale_factor|24|QT_SCALE_FACTOR=-2|0|yes|velbor: QT_SCALE_FACTOR=-2 ignored: a scale factor must be above 0'
    'no_runtime_directory|24|-XDG_RUNTIME_DIR|0|yes|'
)

if [ "${2:-}" != "--row" ]; then
    # shellcheck source=tests/require_tools.sh
    source "$here/require_tools.sh"
    require_tools Xvfb xauth openbox xdotool xwininfo xprop wmctrl
    failed=()
    for row in "${rows[@]}"; do
        IFS='|' read -r name depth _ <<<"$row"
        bash "$here/private_display.sh" "1280x1024x$depth" bash "$0" "$program" --row "$row" ||
            failed+=("$name")
    done
    if [ ${#failed[@]} -gt 0 ]; then
        echo "FAIL: ${failed[*]}"
        exit 1
    fi
    echo "ok: every row"
    exit 0
fi

IFS='|' read -r name _ changes expected_status window expected_stderr <<<"$3"
fail() {
    echo "FAIL: $name: $*"
    exit 1
}

scratch=$(mktemp -d)
wm=""
pid=""
trap 'kill $wm $pid 2>/dev/null || true; rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/tmp" "$scratch/run"
mkdir -m 700 "$scratch/runtime"

declare -A environment=([HOME]="$scratch/home" [TMPDIR]="$scratch/tmp"
    [XDG_RUNTIME_DIR]="$scratch/runtime")
# The rows are about displays and settings, not the locale: where the caller's gives no
# UTF-8, Qt 6.8 would add its own warning to the stderr that each row compares whole.
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
    if [ -n "${LC_ALL:-}" ]; then
        environment[LC_ALL]=C.UTF-8
    else
        environment[LC_CTYPE]=C.UTF-8
    fi
fi
unset_variables=()
for change in $changes; do
    case "$change" in
    -*)
        unset_variables+=(-u "${change#-}")
        unset "environment[${change#-}]"
        ;;
    *=@free)
        number=7000
        while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
            number=$((number + 1))
        done
        environment[${change%%=*}]=":$number"
        ;;
    *) environment[${change%%=*}]=${change#*=} ;;
    esac
done
assignments=()
for variable in "${!environment[@]}"; do
    assignments+=("$variable=${environment[$variable]}")
done

# The window manager is up before the program, so that the window gets the focus and paints
# its caret at once.
# Openbox now and then fails to open a display that has just started, on a loaded machine:
# it ends at once, and is started again.
for _ in 1 2 3; do
    openbox >/dev/null 2>"$scratch/openbox.log" &
    wm=$!
    deadline=$((SECONDS + 60))
    until wmctrl -m >/dev/null 2>&1 || ! kill -0 "$wm" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || break
        sleep 0.1
    done
    wmctrl -m >/dev/null 2>&1 && break
done
wmctrl -m >/dev/null 2>&1 ||
    fail "the window manager did not start: $(tr '\n' ' ' <"$scratch/openbox.log")"

(cd "$scratch/run" && exec env "${unset_variables[@]}" "${assignments[@]}" "$program") \
    2>"$scratch/stderr" &
pid=$!

if [ "$window" = "yes" ]; then
    id=$(find_window 20 --class '^velbor$') ||
        fail "the window did not appear"
    # The designed size is the outer one: client area plus the frame the window manager drew.
    frame=""
    for _ in $(seq 100); do
        frame=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$' || true)
        [ -n "$frame" ] && break
        sleep 0.1
    done
    read -r left right top bottom <<<"${frame//,/ }"
    read -r width height < <(xwininfo -id "$id" |
        awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
    size="$((width + left + right))x$((height + top + bottom))"
    [ "$size" = "699x453" ] || fail "the window is $size, not 699x453"
    wmctrl -i -c "$id"
fi
status=0
timeout 20 tail --pid="$pid" -f /dev/null || fail "still running after 20 s"
wait "$pid" || status=$?
pid=""

[ "$status" = "$expected_status" ] || fail "exit code $status, not $expected_status"
stderr=$(cat "$scratch/stderr")
[[ "$stderr" =~ ^${expected_stderr}$ ]] ||
    fail "stderr is '$stderr', not '$expected_stderr'"
left_behind=$(cd "$scratch" && find home tmp run -mindepth 1 | sort | tr '\n' ' ')
[ -z "$left_behind" ] || fail "files left behind: $left_behind"
echo "ok: $name${stderr:+: $stderr}"
