# shellcheck shell=bash
# What Orca says of a refused number, of a section button's press and of the date picker;
# sourced by orca_test.sh in each session, after checks.sh. Each block starts from the
# entry, reached by a click, whatever the blocks before it left.
# shellcheck disable=SC2154 # orca_log, mark and session are listen.sh's

# The focus in the entry, its text selected, and Orca quiet.
to_entry() {
    local cx cy at
    read -r cx cy < <(client_origin)
    at="$((cx + 100)) $((cy + 66))"
    # xdotool's --sync waits long for a move to where the pointer is already.
    if [ "$(xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | paste -sd ' ')" != "$at" ]; then
        # shellcheck disable=SC2086 # x and y
        xdotool mousemove --sync $at
    fi
    xdotool click 1
    wait_quiet
}
# The utterances since the mark that tell of a digit count, one a line. Orca 43 hears the
# program's messages as a notification's name, after the role in the session's language.
counts_heard() {
    heard_since_mark | grep 'количество цифр' | sed -E 's/^(уведомление|notification) //; s/\.$//' || true
}
# Checks that the last count heard since the mark is the refusal `refusal`, and that the
# counts before it, if any, answer numbers typed on the way (`prefixes`, one a line):
# how many of those Orca hears depends on how fast it lets the keys through.
check_refusal_last() { # name refusal prefixes
    wait_heard "$2" 30
    wait_quiet
    check "last count heard for $1" "$(counts_heard | tail -n 1)" "$2"
    check "other counts heard for $1" \
        "$(counts_heard | sed '$d' | grep -vxF -- "$3" | tr '\n' '|')" ""
}
refused="2001: число n от 1 до 2000; прежний ответ"

# 2001 typed quickly: its refusal, and not the count of 200 said after it as if it
# answered 2001.
to_entry
mark_log
type_in_entry 2001 60
check_refusal_last "2001 typed quickly" "$refused 200!, количество цифр: 375" \
    "$(printf '%s\n' "2, количество цифр: 1" "2432902008176640000, количество цифр: 19" \
        "количество цифр: 375")"

# 5000 typed slowly: the counts of 5, 50 and 500 as Orca lets them through, then the
# refusal with 500!.
to_entry
type_in_entry 1 150
wait_heard "1, количество цифр: 1" 20
wait_quiet
mark_log
type_in_entry 5000 700
check_refusal_last "5000 typed slowly" "$refused 500!, количество цифр: 1135" \
    "$(printf '%s\n' "120, количество цифр: 3" "количество цифр: 65" "количество цифр: 1135")"

# Thirty nines pasted over 7: the refusal, with 7!.
to_entry
type_in_entry 7 150
wait_heard "5040, количество цифр: 4" 20
wait_quiet
printf '%030d' 0 | tr 0 9 | xclip -selection clipboard
mark_log
xdotool key --clearmodifiers ctrl+a ctrl+v
check_refusal_last "thirty nines pasted" "$refused 7!, 5040, количество цифр: 4" ""

# The main page's button pressed with Space, the button whose hiding passed the focus
# through every other section's: the text box is the first thing heard after the key's
# echo. Back, the first section's button likewise. Orca names the key in the session's
# language.
heard_after_key() {
    heard_since_mark | grep -vE '^(space|пробел) ?$' || true
}
to_entry
for key in Tab Tab Tab; do
    xdotool key "$key"
done
wait_heard_first "главная страница"
wait_quiet
mark_log
xdotool key space
wait_heard_first "что можно встретить на нашем сайте"
wait_quiet
check "first heard after pressing a section's button" \
    "$(heard_after_key | head -n 1 | grep -o '^что можно встретить на нашем сайте')" \
    "что можно встретить на нашем сайте"
xdotool key shift+Tab
wait_heard_first "назад"
wait_quiet
mark_log
xdotool key space
wait_heard_first "главная страница"
wait_quiet
check "first heard after back" "$(heard_after_key | head -n 1 | grep -o '^главная страница')" \
    "главная страница"

# The date picker, before the entry in tab order: each Up heard as the new date, each
# unlike the one heard before it, from the date heard as the focus arrives on.
to_entry
mark_log
xdotool key shift+Tab
wait_heard_first "дата"
wait_quiet
date_pattern='[0-9]{1,4}[./-][0-9]{1,2}[./-][0-9]{1,4}'
dates=("$(heard_since_mark | grep '^дата' | grep -m 1 -oE "$date_pattern")")
for _ in 1 2 3; do
    mark_log
    xdotool key Up
    deadline=$((SECONDS + 10))
    until date=$(heard_since_mark | grep -m 1 -xE "$date_pattern"); do
        [ "$SECONDS" -lt "$deadline" ] ||
            fail "no date heard after Up; heard: $(heard_since_mark | tr '\n' '|')"
        sleep 0.1
    done
    dates+=("$date")
    wait_quiet
done
echo "dates heard: ${dates[*]}"
check "different dates heard on the focus and for Up three times" \
    "$(printf '%s\n' "${dates[@]}" | sort -u | wc -l)" 4
