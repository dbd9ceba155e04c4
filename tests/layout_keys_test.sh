#!/usr/bin/env bash
# The Ctrl keys of the entry field and the text box under a Russian keyboard layout, as a
# Russian user types:
# with the ru layout on, Ctrl and the key marked Z send Cyrillic_ya, not z. Each key is
# sent by its keysym in the layout under test, so that the key's own keycode and the
# layout's group reach the program, and does what it does under a Latin layout.
set -euo pipefail
program=$(realpath "$1")
if [ "${2:-}" != "--on-display" ]; then
    # shellcheck source=tests/require_tools.sh
    source "$(dirname "$0")/require_tools.sh"
    require_tools Xvfb xauth openbox xdotool xwininfo xclip wmctrl setxkbmap import convert
    exec bash "$(dirname "$0")/private_display.sh" 1280x1024x24 bash "$0" "$program" --on-display
fi

# shellcheck source=tests/e2e_session.sh
source "$(dirname "$0")/e2e_session.sh"

rundir=$(mktemp -d)
(cd "$rundir" && exec "$program") &
pid=$!
window=$(find_window 20 --class '^velbor$') || fail "the window did not appear"
xdotool windowactivate --sync "$window"
read -r cx cy < <(client_origin)

# The keysyms of the keys marked A, C, X, V, Z, Y in each layout: us,ru is a Latin layout
# with a Russian one beside it (the keys are sent in the Russian group), ru a Russian one
# alone.
declare -A keys=(
    [us]="a c x v z y"
    [ru]="Cyrillic_ef Cyrillic_es Cyrillic_che Cyrillic_em Cyrillic_ya Cyrillic_en"
    [us,ru]="Cyrillic_ef Cyrillic_es Cyrillic_che Cyrillic_em Cyrillic_ya Cyrillic_en"
)

# The clipboard once it holds something new, or "none" after ten seconds: a sanitized build
# on a loaded machine may take seconds over a key.
new_clipboard() {
    local deadline=$((SECONDS + 10)) text
    until text=$(xclip -o -selection clipboard 2>/dev/null) && [ "$text" != none ]; do
        [ "$SECONDS" -lt "$deadline" ] || break
        sleep 0.1
    done
    printf '%s' "$text"
}
# The focused field's or box's text, read with the layout's Ctrl+A and Ctrl+C.
focused_text() {
    printf 'none' | xclip -selection clipboard >/dev/null 2>&1
    xdotool key "ctrl+$a" "ctrl+$c"
    new_clipboard
}

# The note covers the section buttons for the first moments; then the main page's
# description into the text box.
deadline=$((SECONDS + 10))
until [ "$(pixel 85 140)" != "$(pixel 300 150)" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the section buttons did not show"
    sleep 0.2
done
click 164 151
# The program has handled every event sent so far, the layout change among them: a double
# click in the entry selects its text, which the program then offers as the primary selection.
# Keys sent sooner may meet the old keymap, a race no typist can win.
program_caught_up() {
    printf 'none' | xclip -selection primary >/dev/null 2>&1
    xdotool mousemove --sync $((cx + 100)) $((cy + 66)) click --repeat 2 1
    local deadline=$((SECONDS + 10))
    until [ "$(xclip -o -selection primary 2>/dev/null)" != none ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the program did not answer a double click"
        sleep 0.1
    done
}
for layout in ${LAYOUTS:-us us,ru ru}; do
    setxkbmap -layout "$layout"
    program_caught_up
    read -r a c x v z y <<<"${keys[$layout]}"
    click 100 66
    xdotool key "ctrl+$a"
    xdotool type 1
    check "$layout: Ctrl+A and typing, then Ctrl+A, Ctrl+C" "$(focused_text)" "1"
    xdotool key End
    xdotool type 2
    check "$layout: typed on" "$(focused_text)" "12"
    xdotool key "ctrl+$z"
    check "$layout: Ctrl+Z undoes" "$(focused_text)" "1"
    xdotool key "ctrl+$y"
    check "$layout: Ctrl+Y redoes" "$(focused_text)" "12"
    xdotool key "ctrl+$z"
    xdotool key "ctrl+shift+$z"
    check "$layout: Ctrl+Shift+Z redoes" "$(focused_text)" "12"
    printf 'none' | xclip -selection clipboard >/dev/null 2>&1
    xdotool key "ctrl+$a" "ctrl+$x"
    check "$layout: Ctrl+X cuts" "$(new_clipboard)" "12"
    xdotool key "ctrl+$v" "ctrl+$v"
    check "$layout: Ctrl+V pastes" "$(focused_text)" "1212"
    click 300 300 # beside the section buttons
    description=$(focused_text)
    [[ "$description" == "  В задачу сайта"*"процессе работы." ]] ||
        fail "$layout: the text box's Ctrl+A, Ctrl+C copied '$description'"
    echo "ok: $layout: the text box's Ctrl+A, Ctrl+C"
done

setxkbmap -layout us
close_ends_with_exit_code_zero
