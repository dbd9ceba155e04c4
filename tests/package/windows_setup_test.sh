#!/usr/bin/env bash
# The Windows setup programs as a user meets them. The x86-64 one runs silently under
# wine64 in a scratch Wine prefix, per machine and per user: it installs the program, the
# Start-menu shortcut and the uninstall entry; the installed program shows 2000! exactly;
# the uninstaller takes all of it away again. The i686 one, which nothing here can run, and
# the portable zips are checked from their files.
# Usage: tests/package/windows_setup_test.sh <dist dir> <version> [wine prefix to copy]
set -euo pipefail
dist=$(realpath "$1")
version=$2
template=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=tests/require_tools.sh
source "$here/../require_tools.sh"
require_tools python3 unzip xvfb-run Xvfb xauth openbox xdotool xwininfo xclip wmctrl import \
    convert

fail() {
    echo "FAIL: $*"
    exit 1
}
check() { # name actual expected
    [ "$2" = "$3" ] || fail "$1: got '$2', expected '$3'"
    echo "ok: $1"
}
winfiles() { python3 "$here/winfiles.py" "$@"; }
# The version resource of an executable: its fixed version and the strings that name it.
check_version_resource() { # exe, what
    local info
    info=$(winfiles version "$1")
    check "$2: file version" "$(sed -n 's/^FixedFileVersion //p' <<<"$info")" "$version.0"
    check "$2: product version" "$(sed -n 's/^ProductVersion=//p' <<<"$info")" "$version"
    check "$2: product name" "$(sed -n 's/^ProductName=//p' <<<"$info")" "velbor"
    grep -q '^LegalCopyright=.*All rights reserved\.$' <<<"$info" || fail "$2: no copyright"
}

setup64=$dist/velbor-$version-setup-x86_64.exe
setup32=$dist/velbor-$version-setup-i686.exe

echo "== the files, without running them"
for arch in x86_64 i686; do
    zip=$dist/velbor-$version-windows-$arch.zip
    scratch=$(mktemp -d)
    unzip -q "$zip" -d "$scratch"
    folder=$scratch/velbor-$version-windows-$arch
    check "$arch zip holds" "$(cd "$folder" && ls)" "$(printf 'README.txt\nvelbor.exe')"
    pe_arch=$([ "$arch" = x86_64 ] && echo x86-64 || echo i686)
    bash "$root/tools/check-pe.sh" "$folder/velbor.exe" --arch "$pe_arch" --subsystem gui \
        --system-dlls-only --resource VERSION/#1 --resource GROUP_ICON/MAINICON
    check_version_resource "$folder/velbor.exe" "$arch velbor.exe"
    check "$arch manifest's assembly version" \
        "$(winfiles manifest "$folder/velbor.exe" | grep -o 'name="org.example.velbor" version="[^"]*"')" \
        "name=\"org.example.velbor\" version=\"$version.0\""
    rm -rf "$scratch"
done
for setup in "$setup64" "$setup32"; do
    pe_arch=$([ "$setup" = "$setup64" ] && echo x86-64 || echo i686)
    bash "$root/tools/check-pe.sh" "$setup" --arch "$pe_arch" --subsystem gui --system-dlls-only
    check_version_resource "$setup" "$(basename "$setup")"
done

echo "== the x86-64 setup under wine64"
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
WINEPREFIX=$(mktemp -d)/prefix
export WINEPREFIX WINEDEBUG=-all
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$(dirname "$WINEPREFIX")"' EXIT
if [ -n "$template" ] && [ -f "$template/.velbor-ready" ]; then
    # A copy of a made prefix spares the making of one (wine-run.sh's mark included).
    cp -a "$template" "$WINEPREFIX"
fi
wine_run() { "$root/tools/wine-run.sh" "$@"; }
# The registry's text, as reg.exe prints it, without Windows line ends.
reg_query() { wine_run reg query "$@" 2>/dev/null | tr -d '\r'; }
reg_exists() { wine_run reg query "$1" >/dev/null 2>&1; }
reg_value() { # key, name
    reg_query "$1" /v "$2" | sed -n "s/^ *$2 *REG_[A-Z]* *//p"
}
drive_c=$WINEPREFIX/drive_c
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\velbor'

for mode in AllUsers CurrentUser; do
    echo "-- /$mode /S"
    wine_run "$setup64" "/$mode" /S
    "$wineserver" -w
    if [ "$mode" = AllUsers ]; then
        hive=HKLM
        folder='C:\Program Files\velbor'
        menu=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs
    else
        hive=HKCU
        folder=$(wine_run cmd /c echo '%LOCALAPPDATA%' | tr -d '\r')'\Programs\velbor'
        menu=$drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs
    fi
    unix_folder=$drive_c/$(sed 's/^C:\\//; s/\\/\//g' <<<"$folder")
    check "$mode: installed files" "$(cd "$unix_folder" && ls)" "$(printf 'uninstall.exe\nvelbor.exe')"
    check_version_resource "$unix_folder/velbor.exe" "$mode: installed velbor.exe"
    check "$mode: Start-menu shortcut" "$(winfiles lnk-target "$menu/velbor.lnk")" "$folder\\velbor.exe"
    key="$hive\\$uninstall_key"
    check "$mode: uninstall entry's name" "$(reg_value "$key" DisplayName)" "velbor"
    check "$mode: uninstall entry's version" "$(reg_value "$key" DisplayVersion)" "$version"
    check "$mode: uninstall entry's publisher" "$(reg_value "$key" Publisher)" "The velbor developers"
    check "$mode: uninstall entry's icon" "$(reg_value "$key" DisplayIcon)" "\"$folder\\velbor.exe\",0"
    size=$(reg_value "$key" EstimatedSize)
    [ $((size)) -ge $(($(stat -c %s "$unix_folder/velbor.exe") / 1024)) ] ||
        fail "$mode: the uninstall entry's size $size is below the program's"
    echo "ok: $mode: uninstall entry's size $((size)) kB"
    quiet=$(reg_value "$key" QuietUninstallString)
    check "$mode: quiet uninstall command" "$quiet" "\"$folder\\uninstall.exe\" /$mode /S"

    if [ "$mode" = AllUsers ]; then
        # The installed program, driven as the Wine end-to-end test drives the built one.
        bash "$root/tests/win32/e2e_wine_test.sh" "$root/tools/wine-run.sh" "$unix_folder/velbor.exe"
    fi

    # The uninstaller copies itself away to be able to delete itself; the server's end
    # waits for that copy too.
    wine_run "$folder\\uninstall.exe" "/$mode" /S
    "$wineserver" -w
    [ ! -e "$unix_folder" ] || fail "$mode: $unix_folder is left: $(ls -A "$unix_folder")"
    [ ! -e "$menu/velbor.lnk" ] || fail "$mode: the shortcut is left"
    ! reg_exists "$key" || fail "$mode: the uninstall entry is left"
    ! reg_exists "$hive\\Software\\velbor" || fail "$mode: the settings key is left"
    echo "ok: $mode: uninstalled: files, shortcut and registry entries gone"
done
