#!/usr/bin/env bash
# Checks a Windows executable against what it must be, from its PE headers alone.
# Usage: tools/check-pe.sh <program.exe> [checks...]
#   --arch i686|x86-64       PE32 for i386, or PE32+ for x86-64
#   --subsystem gui|console  the Windows GUI or console subsystem
#   --system-dlls-only       imports no DLL but those that come with Windows (no compiler
#                            runtime such as libstdc++-6.dll or libwinpthread-1.dll)
#   --allow-dll <name>       counts <name> as a system DLL too (repeatable)
#   --resource <type>/<name> carries that resource, e.g. GROUP_ICON/MAINICON or RCDATA/#101
#                            (repeatable; a numeric name is written #<decimal id>)
#   --aslr-nx                loads at a random base (DYNAMIC_BASE) with data not executable
#                            (NX_COMPAT), and a PE32+ image anywhere in 64 bits
#                            (HIGH_ENTROPY_VA)
#   --list                   prints the imports and resources found
# Prints one line per check and exits non-zero if any failed. $OBJDUMP overrides the objdump.
set -euo pipefail

usage() {
    sed -n '2,/^set /p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
    exit 2
}
[ $# -ge 1 ] || usage
exe=$1
shift
arch="" subsystem="" system_only=0 aslr_nx=0 list=0 resources=() allowed_extra=()
while [ $# -gt 0 ]; do
    case $1 in
    --arch) arch=${2:?}; shift 2 ;;
    --subsystem) subsystem=${2:?}; shift 2 ;;
    --system-dlls-only) system_only=1; shift ;;
    --allow-dll) allowed_extra+=("${2:?}"); shift 2 ;;
    --aslr-nx) aslr_nx=1; shift ;;
    --resource) resources+=("${2:?}"); shift 2 ;;
    --list) list=1; shift ;;
    *) usage ;;
    esac
done
[ -f "$exe" ] || { echo "FAIL: no such file: $exe"; exit 1; }

# The x86-64 MinGW objdump reads 32-bit images as well.
objdump=${OBJDUMP:-}
if [ -z "$objdump" ]; then
    for candidate in x86_64-w64-mingw32-objdump i686-w64-mingw32-objdump; do
        if command -v "$candidate" >/dev/null; then
            objdump=$candidate
            break
        fi
    done
fi
[ -n "$objdump" ] || { echo "FAIL: no MinGW objdump found (set OBJDUMP)"; exit 1; }

headers=$("$objdump" -p "$exe" 2>&1) || { echo "FAIL: $exe: not a PE image: $headers"; exit 1; }
format=$(sed -n 's/.*file format \([^ ]*\).*/\1/p' <<<"$headers" | head -n 1)
magic=$(awk '$1 == "Magic" { print $2; exit }' <<<"$headers")
subsystem_found=$(awk '$1 == "Subsystem" { $1 = $2 = ""; sub(/^ +/, ""); print }' <<<"$headers")
dlls=$(awk '$1 == "DLL" && $2 == "Name:" { print $3 }' <<<"$headers" | sort -fu)
# The flags objdump names, one a line, below the DllCharacteristics value.
characteristics=$(awk '
    $1 == "DllCharacteristics" { inside = 1; next }
    inside && NF == 1 && $1 ~ /^[A-Z_]+$/ { print $1; next }
    inside { exit }
' <<<"$headers")

# Resources as TYPE/NAME: objdump prints the directory as a tree, a level of indent per
# level of the tree (type, name, language).
resources_found=$(awk '
    function hex(text,    i, value) {
        value = 0
        for (i = 1; i <= length(text); i++) {
            value = value * 16 + index("0123456789abcdef", substr(tolower(text), i, 1)) - 1
        }
        return value
    }
    BEGIN {
        split("CURSOR BITMAP ICON MENU DIALOG STRING FONTDIR FONT ACCELERATOR RCDATA " \
              "MESSAGETABLE GROUP_CURSOR - GROUP_ICON - VERSION DLGINCLUDE - PLUGPLAY " \
              "VXD ANICURSOR ANIICON HTML MANIFEST", type_names, " ")
    }
    /Resource Directory section/ { inside = 1; next }
    inside && /^[0-9a-f]+ +Entry: / {
        line = $0
        sub(/^[0-9a-f]+/, "", line)
        match(line, /^ +/)
        depth = RLENGTH
        if (match(line, /Entry: ID: 0x[0-9a-f]+/)) {
            id = hex(substr(line, RSTART + 13, RLENGTH - 13))
            key = "#" id
        } else if (match(line, /\]: .*, Value:/)) {
            id = -1
            key = toupper(substr(line, RSTART + 3, RLENGTH - 11))
        } else {
            next
        }
        if (type_depth == 0) type_depth = depth
        if (depth == type_depth) {
            type = key
            if (id in type_names && type_names[id] != "-") type = type_names[id]
        } else if (depth == type_depth + 2) {
            print type "/" key
        }
    }
' <<<"$headers")

# A list on one line, or "none".
words() {
    local joined
    joined=$(tr '\n' ' ' <<<"$1" | sed 's/ *$//')
    echo "${joined:-none}"
}

failed=0
ok() { echo "ok: $*"; }
fail() {
    echo "FAIL: $*"
    failed=1
}

if [ -n "$arch" ]; then
    case $arch in
    i686) want_format=pei-i386 want_magic=010b ;;
    x86-64) want_format=pei-x86-64 want_magic=020b ;;
    *) usage ;;
    esac
    if [ "$format" = "$want_format" ] && [ "$magic" = "$want_magic" ]; then
        ok "$arch image ($format, magic $magic)"
    else
        fail "expected a $arch image ($want_format, magic $want_magic), found $format, magic $magic"
    fi
fi

if [ -n "$subsystem" ]; then
    case $subsystem in
    gui) want="(Windows GUI)" ;;
    console) want="(Windows CUI)" ;;
    *) usage ;;
    esac
    if [[ "$subsystem_found" == *"$want"* ]]; then
        ok "$subsystem subsystem"
    else
        fail "expected the $subsystem subsystem, found '$subsystem_found'"
    fi
fi

if [ "$system_only" -eq 1 ]; then
    system_dlls=" kernel32.dll user32.dll gdi32.dll msvcrt.dll ucrtbase.dll advapi32.dll
        shell32.dll shlwapi.dll ole32.dll oleaut32.dll comctl32.dll comdlg32.dll uxtheme.dll
        dwmapi.dll version.dll winmm.dll ws2_32.dll imm32.dll bcrypt.dll crypt32.dll
        secur32.dll ntdll.dll rpcrt4.dll userenv.dll setupapi.dll gdiplus.dll winspool.drv "
    for extra in "${allowed_extra[@]}"; do
        system_dlls+=" ${extra,,} "
    done
    foreign=()
    while read -r dll; do
        [ -n "$dll" ] || continue
        lower=${dll,,}
        # The API sets (api-ms-win-*.dll) of the Universal CRT are part of Windows.
        if [[ "$system_dlls" != *[[:space:]]"$lower"[[:space:]]* ]] && [[ "$lower" != api-ms-win-* ]]; then
            foreign+=("$dll")
        fi
    done <<<"$dlls"
    if [ -z "$dlls" ]; then
        fail "no imports found at all; is $exe a linked program?"
    elif [ ${#foreign[@]} -eq 0 ]; then
        ok "imports only system DLLs: $(words "$dlls")"
    else
        fail "imports DLLs that do not come with Windows: ${foreign[*]}"
    fi
fi

if [ "$aslr_nx" -eq 1 ]; then
    wanted_flags=(DYNAMIC_BASE NX_COMPAT)
    [ "$magic" = 020b ] && wanted_flags+=(HIGH_ENTROPY_VA)
    for flag in "${wanted_flags[@]}"; do
        if grep -qx "$flag" <<<"$characteristics"; then
            ok "$flag"
        else
            fail "no $flag (DllCharacteristics: $(words "$characteristics"))"
        fi
    done
fi

for wanted in "${resources[@]}"; do
    if grep -qixF -- "$wanted" <<<"$resources_found"; then
        ok "resource $wanted"
    else
        fail "no resource $wanted (found: $(words "$resources_found"))"
    fi
done

if [ "$list" -eq 1 ]; then
    echo "imports: $(words "$dlls")"
    echo "resources: $(words "$resources_found")"
fi
exit "$failed"
