#!/usr/bin/env bash
# The program's first call restricts the DLL search to the system folder: under Wine's relay
# trace, velbor.exe's own code calls SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32),
# which succeeds, before it loads a library or makes a window.
#   tests/win32/dll_search_start_test.sh <wine runner> <velbor.exe>
# Run from the build tree: the runner finds its Wine prefix from the working directory.
set -euo pipefail
runner=$(realpath "$1")
program=$(realpath "$2")
if [ "${3:-}" != "--on-display" ]; then
    # shellcheck source=tests/require_tools.sh
    source "$(dirname "$0")/../require_tools.sh"
    require_tools Xvfb xauth xdotool objdump
    exec bash "$(dirname "$0")/../private_display.sh" 1280x1024x24 bash "$0" "$runner" "$program" \
        --on-display
fi
# shellcheck source=tests/find_window.sh
source "$(dirname "$0")/../find_window.sh"

fail() {
    echo "FAIL: $*"
    exit 1
}

# The calls to trace; the relay channel traces only these (and window procedures).
relayed="kernel32.SetDefaultDllDirectories;kernel32.LoadLibraryW;kernel32.LoadLibraryExW"
relayed+=";kernel32.LoadLibraryA;kernel32.LoadLibraryExA;user32.RegisterClassExW"
relayed+=";user32.CreateWindowExW"
debug_key='HKCU\Software\Wine\Debug'
"$runner" reg add "$debug_key" /v RelayInclude /t REG_SZ /d "$relayed" /f >/dev/null
trace=$(mktemp)
cleanup() {
    "$runner" reg delete "$debug_key" /v RelayInclude /f >/dev/null 2>&1 || true
    rm -f "$trace"
}
trap cleanup EXIT

VELBOR_WINEDEBUG=+relay,+loaddll "$runner" "$program" >"$trace" 2>&1 &
pid=$!
# The window shown, the start-up is over; its X connection cut, the program ends.
window=$(find_window 60 --class velbor.exe) ||
    fail "the program's window did not appear"
xdotool windowkill "$window"
timeout 20 tail --pid="$pid" -f /dev/null || fail "still running after its X connection was cut"
wait "$pid" || true

# The program's own calls are those returning into its image.
name=$(basename "$program")
read -r thread base < <(sed -n "s/^\([0-9a-f]*\):trace:loaddll:build_module Loaded L\".*\\\\$name\" at \([0-9A-Fa-f]*\): native.*/\1 \2/p" "$trace" | head -n 1) ||
    fail "no load of $name in the trace"
size=$(objdump -p "$program" | awk '$1 == "SizeOfImage" { print $2 }')
own_calls=$(awk -v thread="$thread" -v base=$((16#$base)) -v size=$((16#$size)) '
    function hex(text,    i, value) {
        value = 0
        for (i = 1; i <= length(text); i++) {
            value = value * 16 + index("0123456789abcdef", substr(tolower(text), i, 1)) - 1
        }
        return value
    }
    index($0, thread ":Call ") == 1 && match($0, / ret=[0-9a-f]+$/) {
        at = hex(substr($0, RSTART + 5))
        if (at >= base && at < base + size) {
            sub(/^[0-9a-f]+:Call /, "")
            print
        }
    }
' "$trace")
[ -n "$own_calls" ] || fail "no call of $name in the trace"
first=$(head -n 1 <<<"$own_calls")
echo "first relayed call of $name: $first"
[[ $first == "KERNEL32.SetDefaultDllDirectories(00000800) "* ]] ||
    fail "the first call is not SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)"
grep -q "^$thread:Ret  KERNEL32.SetDefaultDllDirectories() retval=00000001 " "$trace" ||
    fail "SetDefaultDllDirectories failed"
echo "ok: $name restricts the DLL search to the system folder before anything else it calls"
echo "ok: then $(($(wc -l <<<"$own_calls") - 1)) more relayed calls of its own"
