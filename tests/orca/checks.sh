# shellcheck shell=bash
# What Orca says of the program, step by step, for a user who starts it and types, as a
# blind user would; sourced by orca_test.sh in each session. Orca's own words are in the
# session's language; the window's texts are Russian in every one.
# shellcheck disable=SC2154 # orca_log, mark and session are listen.sh's

# Numbers Orca has said since the mark, one a line.
numbers_heard() {
    heard_since_mark | grep -oE '[0-9]+' || true
}
# Waits for an utterance that begins with `text` (a control's name as the focus reaches it).
wait_heard_first() { # text [seconds]
    local deadline=$((SECONDS + ${2:-10}))
    until heard_since_mark | grep -q -- "^$1\( \|\.\|$\)"; do
        [ "$SECONDS" -lt "$deadline" ] ||
            fail "no utterance begins with '$1'; heard: $(heard_since_mark | cut -c1-120 | tr '\n' '|')"
        sleep 0.1
    done
}
type_in_entry() { # text delay
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay "$2" "$1"
}
# Presses `key` and waits until Orca has said one more thing.
key_heard() { # key
    local before deadline=$((SECONDS + 10))
    before=$(grep -c "SPEECH OUTPUT" "$orca_log" || true)
    xdotool key "$1"
    until [ "$(grep -c "SPEECH OUTPUT" "$orca_log" || true)" -gt "$before" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "nothing heard after $1"
        sleep 0.1
    done
}
# The lines of the window as Orca's flat review reads them (the desktop layout's keypad:
# minus turns it on and off, 7 and 9 go to the line before and after, 8 reads the line),
# from the top to the bottom, one a line.
flat_review_lines() {
    local clustered lines at=0 i
    mark_log
    xdotool key KP_Subtract
    local deadline=$((SECONDS + 10))
    # Orca's log tells how many lines it found and which one the focus is on.
    until clustered=$(tail -n +"$mark" "$orca_log" | grep -o "Zones clustered into [0-9]* lines"); do
        [ "$SECONDS" -lt "$deadline" ] || fail "flat review did not start"
        sleep 0.1
    done
    lines=$(echo "$clustered" | tail -n 1 | grep -o "[0-9]*")
    at=$(tail -n +"$mark" "$orca_log" | sed -n "s/.*FLAT REVIEW: On line \([0-9]*\),.*/\1/p" | tail -n 1)
    wait_quiet
    for ((i = 0; i < ${at:-0}; i++)); do
        key_heard KP_Home
    done
    wait_quiet
    mark_log
    key_heard KP_Up
    for ((i = 1; i < lines; i++)); do
        key_heard KP_Page_Up
    done
    wait_quiet
    heard_since_mark
    xdotool key KP_Subtract
    wait_quiet
}
# What is left of `text` once lines whose starts continue it, in their order, are taken
# from it word by word: nothing when the lines read it whole and in order.
unread_by_lines() { # text (lines on stdin)
    /usr/bin/python3 -c '
import sys
rest = sys.argv[1].split()
for line in sys.stdin:
    words = line.split()
    n = 0
    while n < min(len(words), len(rest)) and words[n] == rest[n]:
        n += 1
    rest = rest[n:]
print(" ".join(rest))' "$1"
}

# On start: the window's title, then the entry, the focus being there.
wait_heard "velbor (справочник по математике для инженеров)" 20
wait_heard_first "n"
echo "ok: the title and the entry on start"
wait_quiet

# The answer while typing, the focus staying in the entry: 20 typed key by key.
mark_log
type_in_entry 20 150
wait_heard "2432902008176640000, количество цифр: 19" 20
wait_quiet
! heard_since_mark | grep -q "^n!" || fail "the focus left the entry: $(heard_since_mark | tr '\n' '|')"
echo "ok: 20! and its count heard while typing"
# Backspace on 20: Orca echoes the 0 it removes, not the 2 that stays.
mark_log
type_in_entry 20 150
wait_heard "количество цифр: 19" 20
wait_quiet
mark_log
xdotool key BackSpace
wait_heard "количество цифр: 1" 20
wait_quiet
# Orca says the key's name, then the character, then the count's announcement.
check "characters heard on Backspace on 20" \
    "$(heard_since_mark | sed 's/ *$//' | grep -x '.' | tr '\n' '|')" "0|"

# A quick 2000: its count only, not those of 2, 20 or 200 on the way.
mark_log
type_in_entry 2000 60
# 2000! takes the program and Orca a while on a busy machine: the fields' long texts go
# over the bus with each key.
wait_heard "количество цифр: 5736" 40
wait_quiet
check "counts heard while typing 2000 quickly" \
    "$(heard_since_mark | grep -o 'количество цифр: [0-9]*' | tr '\n' '|')" "количество цифр: 5736|"

# Tab to the result of 2000: its 5736 digits once, no shorter run of them.
mark_log
xdotool key Tab
wait_heard_first "n!"
# The result's description ends what Orca says of it.
wait_heard "все цифры n!" 20
wait_quiet
check "long numbers heard on Tab to 2000!" \
    "$(numbers_heard | awk 'length($0) > 4 {print length($0)}' | tr '\n' ' ')" "5736 "

# Tab to the result of 20, the count, and back to the entry: no number that is not the
# text of a field, the entry's description ("от 1 до 2000") aside; each field's whole text
# is heard as it is selected.
xdotool key shift+Tab
wait_quiet
type_in_entry 20 150
wait_heard "количество цифр: 19" 20
wait_quiet
mark_log
for key in Tab Tab shift+Tab shift+Tab; do
    xdotool key "$key"
    wait_quiet
done
# The entry's description ends what Orca says on the way back.
wait_heard "число n от 1 до 2000"
wait_quiet
check "numbers heard on Tab through 20's fields" \
    "$(numbers_heard | grep -vxE '20|2432902008176640000|19|1|2000' | tr '\n' ' ')" ""
for number in 2432902008176640000 19 20; do
    heard_since_mark | grep -q "^$number " || fail "$number not heard whole: $(heard_since_mark | tr '\n' '|')"
done
echo "ok: the fields' numbers heard whole"

# The Tab order, from the entry round to it again; the note has gone by now.
for name in "n!" "количество цифр" "главная страница" "диссертации" "статьи" "фотографии" \
    "программы" "форум" "что можно встретить на нашем сайте" "дата" "n"; do
    mark_log
    xdotool key Tab
    wait_heard_first "$name"
done
echo "ok: the Tab order"

# A section button pressed with Space, then Down: a line of the new description.
wait_quiet
for key in Tab Tab Tab; do
    xdotool key "$key"
done
wait_quiet
mark_log
xdotool key space
wait_quiet
xdotool key Down
wait_quiet
description="В задачу сайта входит поиск заинтересованных людей, желающих что-то создать. Учитывая плачевную ситуацию в науке, сайт ориентирован на людей относительно"
line=""
while IFS= read -r utterance; do
    utterance=${utterance%.}
    utterance=${utterance#"${utterance%%[! ]*}"}
    if [ ${#utterance} -ge 10 ] && [[ "$description" == *"$utterance"* ]]; then
        line=$utterance
    fi
done < <(heard_since_mark)
[ -n "$line" ] || fail "no line of the description heard after Space and Down: $(heard_since_mark | tr '\n' '|')"
echo "ok: a line of the section's description heard: '$line'"

# A walk by words through the description from its start, which is two blanks (asked for
# the word there, the program once never answered): each Ctrl+Right and Ctrl+Left is
# answered with words of the description, and the program still answers after it. Control
# is held down while Orca presents the move, as a user's finger holds it: Orca takes the
# move for one by words only while it is down.
xdotool key ctrl+Home
wait_quiet
walked=""
for key in Right Right Right Right Left Left; do
    xdotool keydown Control_L
    wait_quiet
    mark_log
    key_heard "$key"
    wait_quiet
    xdotool keyup Control_L
    walked+="$(heard_since_mark)"$'\n'
done
sed '/^$/d; s/^/    heard in the walk: /' <<<"$walked"
words_off_the_description=""
while IFS= read -r utterance; do
    # The blanks that start the description are heard as blanks.
    [ -z "${utterance// /}" ] || [[ "$description" == *"${utterance%.}"* ]] ||
        words_off_the_description+="$utterance|"
done <<<"$walked"
check "words of the walk not in the description" "$words_off_the_description" ""
[ "$(grep -c '[[:alpha:]]\{2\}' <<<"$walked")" -ge 4 ] || fail "too few words heard in the walk"
# Down, then: the next line of the description.
mark_log
key_heard Down
wait_quiet
line_after_walk=$(heard_since_mark | sed 's/\.$//; s/^ *//' | awk 'length($0) >= 10' | head -n 1)
if [ -z "$line_after_walk" ] || [[ "$description" != *"$line_after_walk"* ]]; then
    fail "no line of the description heard after the walk: $(heard_since_mark | tr '\n' '|')"
fi
echo "ok: words heard in the walk, and then a line: '$line_after_walk'"

# Flat review of the window with the description shown: its lines in order, every one.
printf 'none' | xclip -selection clipboard
xdotool key --clearmodifiers ctrl+a ctrl+c
deadline=$((SECONDS + 10))
until [ "$(xclip -o -selection clipboard)" != none ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the description was not copied"
    sleep 0.1
done
shown=$(xclip -o -selection clipboard)
xdotool key ctrl+Home
wait_quiet
flat_review_lines >"$session/flat_description"
unread=$(unread_by_lines "$shown" <"$session/flat_description")
[ -z "$unread" ] || sed 's/^/    heard: /' "$session/flat_description"
check "the description's words not heard line by line in flat review" "$unread" ""

# Back from the description (Shift+Tab to the back button, Space): the focus is on the
# first section button.
mark_log
xdotool key shift+Tab
wait_heard_first "назад"
mark_log
xdotool key space
wait_heard_first "главная страница"
echo "ok: back leaves the focus on the first section button"

# Flat review with the section buttons back: each of them once.
flat_review_lines >"$session/flat_buttons"
for name in "главная страница" "диссертации" "статьи" "фотографии" "программы" "форум"; do
    check "times '$name' is heard in flat review" \
        "$(grep -ow -- "$name" "$session/flat_buttons" | wc -l)" 1
done
