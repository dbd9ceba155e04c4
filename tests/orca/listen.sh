# shellcheck shell=bash
# Shared by the Orca test: a session of its own for Orca and the program (buses, speech
# server, screen reader), and what Orca says, read from its debug log. Sourced after
# e2e_session.sh, which gives the window manager, $scratch, fail and check.

# Processes started with this session's HOME in their environment (the buses the session
# bus starts on request among them), as "pid" lines.
processes_of_session() {
    local environ
    for environ in /proc/[0-9]*/environ; do
        if tr '\0' '\n' 2>/dev/null <"$environ" | grep -qxF "HOME=$session/home"; then
            environ=${environ#/proc/}
            echo "${environ%/environ}"
        fi
    done
}

# Whether any of the processes is still running (a zombie has ended).
any_running() { # pid...
    local pid state
    for pid in "$@"; do
        state=$(sed 's/.*) //; s/ .*//' "/proc/$pid/stat" 2>/dev/null) || continue
        [ "$state" = Z ] || return 0
    done
    return 1
}
# Waits until none of the processes runs, for at most a number of tenths of a second.
wait_ended() { # tenths pid...
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        any_running "$@" || return 0
        sleep 0.1
    done
    return 1
}
# The screen reader, the speech server and the buses, each by its process id, and they have
# ended on return: one still ending writes into the session's folder while it is removed.
# Orca, whose buses go with it, does not end on TERM; what a second has not ended is killed.
kill_session() {
    local leftover
    leftover=$(processes_of_session | grep -vxF "$$" || true)
    if [ -n "$leftover" ]; then
        # shellcheck disable=SC2086 # one process id a word
        kill $leftover 2>/dev/null || true
        # shellcheck disable=SC2086
        wait_ended 10 $leftover || kill -KILL $leftover 2>/dev/null || true
        # shellcheck disable=SC2086
        wait_ended 30 $leftover || true
    fi
    session=""
}
end_session() {
    [ -z "${pid:-}" ] || close_ends_with_exit_code_zero
    kill_session
}
trap 'kill $wm ${pid} 2>/dev/null || true; [ -z "${session:-}" ] || kill_session; rm -rf "$scratch"' EXIT

start_session() { # locale
    session="$scratch/${1%%.*}"
    mkdir -p "$session/home" "$session/run" "$session/config/speech-dispatcher"
    mkdir -m 700 "$session/runtime"
    export HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime"
    export XDG_CONFIG_HOME="$session/config" XDG_CACHE_HOME="$session/home/.cache"
    export LANG="$1" LC_ALL="$1" LANGUAGE="${1%%.*}"
    rundir="$session/run"
    # Speech that goes nowhere: the dummy output module, playing into libao's null driver.
    cat >"$session/config/speech-dispatcher/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
CONF
    echo "default_driver=null" >"$HOME/.libao"
    local address
    read -r address _ < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 |
        paste -s -d ' ')
    export DBUS_SESSION_BUS_ADDRESS="$address"
    # As a desktop does when the user turns the screen reader on.
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        variant:boolean:true >/dev/null
    speech-dispatcher --run-single --timeout 0 --config-dir "$session/config/speech-dispatcher" \
        >/dev/null 2>&1 &
    orca_log="$session/orca.log"
    : >"$orca_log"
    # Debian's Python, whose modules Orca is installed for.
    /usr/bin/python3 "$here/orca/launch_orca.py" "$orca_log" >"$session/orca.out" 2>&1 &
    mark_log
    wait_heard "" 30
    (cd "$rundir" && exec "$program") &
    pid=$!
    window=$(find_window 20 --class '^velbor$') || fail "the window did not appear"
}

# What Orca has said since the mark, an utterance a line.
mark_log() {
    mark=$(($(wc -l <"$orca_log") + 1))
}
# Orca 43 writes the voice's settings (a list of them in flat review) right after the text,
# Orca 48 after a space. An utterance with a line break in it (a flat review line that
# holds an empty line of a text) goes on over the log's next lines; it is one line here.
heard_since_mark() {
    tail -n +"$mark" "$orca_log" | /usr/bin/python3 -c '
import os, re, sys
utterance = re.compile(r"^[0-9:.]* - SPEECH OUTPUT: \x27((?:.|\n)*?)\x27( voice=[a-z]*)?( ?\[?\{.*\}\]?)?$",
                       re.MULTILINE)
try:
    for heard in utterance.finditer(sys.stdin.read()):
        print(re.sub(r"\s*\n\s*", " ", heard.group(1)))
    sys.stdout.flush()
except BrokenPipeError:
    os._exit(0)  # a reader that stops at what it looked for'
}
# Waits (at most `seconds`) until Orca has said something that contains `text` since the mark.
wait_heard() { # text [seconds]
    local deadline=$((SECONDS + ${2:-10}))
    until heard_since_mark | grep -qF -- "$1"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "not heard: '$1'; heard: $(heard_since_mark | cut -c1-200)"
        sleep 0.1
    done
}
# Waits until Orca has said nothing new for 1.2 s (it answers a key within a few tenths of
# a second, on a busy machine too), so that all it says of a step is in.
wait_quiet() {
    local before now still=0 deadline=$((SECONDS + 20))
    before=$(grep -c "SPEECH OUTPUT" "$orca_log" || true)
    while [ "$still" -lt 6 ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "Orca does not fall silent"
        sleep 0.2
        now=$(grep -c "SPEECH OUTPUT" "$orca_log" || true)
        if [ "$now" = "$before" ]; then
            still=$((still + 1))
        else
            still=0
            before=$now
        fi
    done
}
