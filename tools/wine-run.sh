#!/usr/bin/env bash
# Runs a 64-bit Windows program under wine64; the emulator of the x86-64 cross build.
#   tools/wine-run.sh <program.exe> [args...]   run it, exiting with its exit code
#   tools/wine-run.sh --start <path>            make the prefix ready, start a lasting wineserver
#   tools/wine-run.sh --stop <path>             stop that wineserver
# The Wine prefix is $WINEPREFIX if set, else wine-prefix/ in the build tree holding the
# program or <path> (the nearest directory above it with a CMakeCache.txt). It is made on
# first use and reused after; a prefix whose making was cut off is made anew.
# Exits 77 (the tests' SKIP_RETURN_CODE) where wine64 is not installed, except under CI.
set -euo pipefail

find_tool() { # name, fallback
    command -v "$1" 2>/dev/null || { [ -x "$2" ] && echo "$2"; } || true
}
# Debian's wine64 package puts its programs in /usr/lib/wine; the wine package, which
# would link them into PATH, is not needed.
wine=$(find_tool wine64 /usr/lib/wine/wine64)
wineserver=$(find_tool wineserver /usr/lib/wine/wineserver64)
if [ -z "$wine" ] || [ -z "$wineserver" ]; then
    if [ -n "${CI:-}" ]; then
        echo "FAIL: wine64 is not installed (tools/install-deps.sh installs it)" >&2
        exit 1
    fi
    echo "SKIPPED: wine64 is not installed (tools/install-deps.sh installs it)" >&2
    exit 77
fi

mode=run
case "${1:-}" in
--start | --stop)
    mode=${1#--}
    shift
    ;;
"")
    echo "usage: $0 <program.exe> [args...] | --start <path> | --stop <path>" >&2
    exit 2
    ;;
esac

if [ -z "${WINEPREFIX:-}" ]; then
    dir=$(realpath "$1")
    [ -d "$dir" ] || dir=$(dirname "$dir")
    while [ ! -f "$dir/CMakeCache.txt" ]; do
        if [ "$dir" = / ]; then
            echo "$0: $1 is in no build tree; set WINEPREFIX" >&2
            exit 2
        fi
        dir=$(dirname "$dir")
    done
    WINEPREFIX=$dir/wine-prefix
fi
export WINEPREFIX
# A test may ask for a trace (VELBOR_WINEDEBUG=+relay); Wine is silent otherwise.
export WINEARCH=win64 WINEDEBUG=${VELBOR_WINEDEBUG:--all}
# Wine reads keys, the clipboard and window names in the C library's character set. Where
# no locale is set that is ASCII, which makes every Cyrillic letter a '?' (a key typed
# becomes Shift+/), so the character set is made UTF-8, the rest of the locale kept.
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
    if [ -n "${LC_ALL:-}" ]; then
        export LC_ALL=C.UTF-8
    else
        export LC_CTYPE=C.UTF-8
    fi
fi
# No Mono or Gecko install prompts; no menu entries or file associations on the desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

ready=$WINEPREFIX/.velbor-ready
make_prefix() {
    [ -f "$ready" ] && return 0
    mkdir -p "$(dirname "$WINEPREFIX")"
    # Tests running side by side wait for the one that makes the prefix.
    exec 9>"$WINEPREFIX.lock"
    flock 9
    if [ ! -f "$ready" ]; then
        "$wineserver" -k 2>/dev/null || true
        rm -rf "$WINEPREFIX"
        # Without a display wineboot opens no window; nothing here goes to the network.
        local log=$WINEPREFIX.log
        if ! env -u DISPLAY -u WAYLAND_DISPLAY "$wine" wineboot --init >"$log" 2>&1 ||
            ! "$wineserver" -w; then
            cat "$log" >&2
            echo "$0: wineboot could not make $WINEPREFIX" >&2
            exit 1
        fi
        rm -f "$log"
        "$wine" --version >"$ready"
    fi
    flock -u 9
    exec 9>&-
}

case $mode in
start)
    make_prefix
    # Kept up until --stop, or five minutes after the last program ended if a run is cut
    # short before that. Exit status 2 is a server already running for this prefix. It
    # must not hold the caller's output open: ctest would wait for it.
    status=0
    "$wineserver" -p300 </dev/null >/dev/null 2>&1 || status=$?
    if [ "$status" -ne 0 ] && [ "$status" -ne 2 ]; then
        echo "$0: wineserver did not start ($status)" >&2
        exit 1
    fi
    # The first program of a session starts Wine's own services, which then live as long
    # as the server; start them here, on /dev/null, rather than on some test's output.
    "$wine" cmd /c exit </dev/null >/dev/null 2>&1
    ;;
stop)
    if [ -d "$WINEPREFIX" ]; then
        "$wineserver" -k 2>/dev/null || true
        "$wineserver" -w
    fi
    ;;
run)
    make_prefix
    if [ -t 1 ]; then
        exec "$wine" "$@"
    fi
    # Processes Wine starts on the side (its services, an explorer for a desktop) keep the
    # output they were started with open for as long as the server runs; a reader waiting
    # for the end of it, as ctest does, would wait for ever. So the program writes to a
    # file, passed on once it has ended.
    output=$(mktemp)
    trap 'rm -f "$output"' EXIT
    status=0
    "$wine" "$@" >"$output" 2>&1 || status=$?
    cat "$output"
    exit "$status"
    ;;
esac
