#!/usr/bin/env bash
# The Windows artefacts as a user meets them. The x86-64 setup runs under wine64 in a
# scratch Wine prefix on a private X server: silently per user into a folder given with /D=,
# where a silent uninstall while velbor runs must refuse and leave all of it, and after velbor
# has closed take all of it away; silently per user and then per machine, where the second
# removes the first; the installed program shows 2000! exactly; and with its pages, in
# English (Escape asks before quitting) and under a Russian locale in Russian (the window
# title read back), into a /D= folder, starting velbor from its last page, and uninstalled
# while velbor runs, which asks to close it. The i686 setup, which nothing here can run, and
# the portable zips are checked from their files. The setup and the zip of one architecture,
# in turn by the commit, are built again in another folder, later, under another time zone
# and umask, and must come out the same to the byte.
# Usage: tests/package/windows_setup_test.sh <dist dir> <version> [wine prefix to copy]
#          [native build dir, whose table generator the rebuild takes]
set -euo pipefail
dist=$(realpath "$1")
version=$2
template=${3:-}
native=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
if [ "${5:-}" != "--on-display" ]; then
    # shellcheck source=tests/require_tools.sh
    source "$here/../require_tools.sh"
    require_tools python3 unzip xvfb-run Xvfb xauth openbox xdotool xwininfo xclip wmctrl \
        import convert cmp
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$dist" "$version" "$template" \
        "$native" --on-display
fi

fail() {
    echo "FAIL: $*"
    exit 1
}
check() { # name actual expected
    [ "$2" = "$3" ] || fail "$1: got '$2', expected '$3'"
    echo "ok: $1"
}
winfiles() { python3 "$here/winfiles.py" "$@"; }
# shellcheck source=tests/find_window.sh
source "$here/../find_window.sh"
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
    # A scaled display would otherwise show the pages blurred, stretched as a bitmap.
    winfiles manifest "$setup" | grep -q '<dpiAware[^>]*>true</dpiAware>' ||
        fail "$(basename "$setup"): the manifest does not declare DPI awareness"
    echo "ok: $(basename "$setup"): DPI-aware"
done

# One architecture a run, in turn by the commit (the count of commits up to it picks it), as
# tools/package-deb.sh takes the Debian releases: the two are built by one script with the
# same MinGW-w64 and NSIS, and what one alone brings in shows a commit later.
# VELBOR_WINDOWS_COMPARE names the architectures to compare instead ("x86_64 i686": both).
arches=(x86_64 i686)
read -r -a compare <<<"${VELBOR_WINDOWS_COMPARE:-${arches[$(git -C "$root" rev-list --count HEAD) % 2]}}"
echo "== built again in another folder, later: the same bytes (${compare[*]})"
rebuild=$(mktemp -d)
started=$(date +%s)
# Another time zone and umask too: neither may show in the files.
if ! (umask 027 && TZ=Asia/Vladivostok \
    VELBOR_HOST_MAKE_TABLES=${native:+$native/tools/make_tables/make_tables} \
    bash "$root/tools/package-windows.sh" "$rebuild/build" "$rebuild/dist" "$version" \
        "${compare[@]}") >"$rebuild/log" 2>&1; then
    cat "$rebuild/log"
    fail "the second build failed"
fi
echo "ok: built again in $rebuild/build-windows-* in $(($(date +%s) - started)) s"
differ=0
for arch in "${compare[@]}"; do
    for file in "velbor-$version-setup-$arch.exe" "velbor-$version-windows-$arch.zip"; do
        if cmp -s "$dist/$file" "$rebuild/dist/$file"; then
            echo "ok: $file: the same bytes ($(stat -c %s "$dist/$file") bytes)"
        else
            echo "FAIL: $file differs between the two builds:"
            if command -v diffoscope >/dev/null; then
                diffoscope --text - "$dist/$file" "$rebuild/dist/$file" | head -n 200 || true
            else
                cmp -l "$dist/$file" "$rebuild/dist/$file" | head -n 20 || true
            fi
            differ=1
        fi
    done
done
[ "$differ" = 0 ] || fail "the Windows artefacts are not reproducible (the second build is in $rebuild)"
rm -rf "$rebuild"

echo "== the x86-64 setup under wine64"
wine_started=$(date +%s)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
WINEPREFIX=$(mktemp -d)/prefix
export WINEPREFIX WINEDEBUG=-all
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true; "$wineserver" -k 2>/dev/null || true
      rm -rf "$(dirname "$WINEPREFIX")"' EXIT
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
unix_path() { # a path on C:
    echo "$drive_c/$(sed 's/^C:\\//; s/\\/\//g' <<<"$1")"
}
# Runs a command line as Windows takes it, quotes and all (through a batch file: a program
# started from here would get its arguments quoted again), with its exit code.
run_line() {
    printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$1" >"$drive_c/velbor-test.bat"
    wine_run cmd /c 'C:\velbor-test.bat'
}
setup_line="Z:${setup64//\//\\}"
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\velbor'
user_menu=$drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs
all_menu=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs
per_user_folder=$(wine_run cmd /c echo '%LOCALAPPDATA%' | tr -d '\r')'\Programs\velbor'

hive_of() { [ "$1" = AllUsers ] && echo HKLM || echo HKCU; }
menu_of() { if [ "$1" = AllUsers ]; then echo "$all_menu"; else echo "$user_menu"; fi; }
# Everything an install of a mode into a folder puts in place.
check_installed() { # mode, folder
    local mode=$1 folder=$2 unix_folder entry size files=0 file
    unix_folder=$(unix_path "$folder")
    check "$mode: installed files" "$(cd "$unix_folder" && ls)" "$(printf 'uninstall.exe\nvelbor.exe')"
    check_version_resource "$unix_folder/velbor.exe" "$mode: installed velbor.exe"
    check "$mode: Start-menu shortcut" "$(winfiles lnk-target "$(menu_of "$mode")/velbor.lnk")" \
        "$folder\\velbor.exe"
    # The whole entry at once: each reg.exe is a Wine process to start.
    entry=$(reg_query "$(hive_of "$mode")\\$uninstall_key")
    value() { sed -n "s/^ *$1 *REG_[A-Z]* *//p" <<<"$entry"; }
    check "$mode: uninstall entry's name" "$(value DisplayName)" "velbor"
    check "$mode: uninstall entry's version" "$(value DisplayVersion)" "$version"
    check "$mode: uninstall entry's publisher" "$(value Publisher)" "The velbor developers"
    check "$mode: uninstall entry's folder" "$(value InstallLocation)" "$folder"
    check "$mode: uninstall entry's icon" "$(value DisplayIcon)" "$folder\\velbor.exe,0"
    # Each file rounded up to whole kB, as the setup counts.
    size=$(value EstimatedSize)
    for file in velbor.exe uninstall.exe; do
        files=$((files + ($(stat -c %s "$unix_folder/$file") + 1023) / 1024))
    done
    check "$mode: uninstall entry's size in kB" "$((size))" "$files"
    check "$mode: quiet uninstall command" "$(value QuietUninstallString)" \
        "\"$folder\\uninstall.exe\" /$mode /S _?=$folder"
}
check_removed() { # mode, folder
    local mode=$1 folder=$2 unix_folder hive
    unix_folder=$(unix_path "$folder")
    hive=$(hive_of "$mode")
    [ ! -e "$unix_folder" ] || fail "$mode: $unix_folder is left: $(ls -A "$unix_folder")"
    [ ! -e "$(menu_of "$mode")/velbor.lnk" ] || fail "$mode: the shortcut is left"
    ! reg_exists "$hive\\$uninstall_key" || fail "$mode: the uninstall entry is left"
    ! reg_exists "$hive\\Software\\velbor" || fail "$mode: the settings key is left"
    echo "ok: $mode: removed: files, folder, shortcut and registry entries gone"
}
quiet_uninstall() { # mode: runs the entry's silent command, with its exit code
    run_line "$(reg_value "$(hive_of "$1")\\$uninstall_key" QuietUninstallString)"
}
# Sets window to the first shown window of a class, once it shows.
window_of_class() { # class
    window=$(find_window 60 --class "$1") || fail "no window of class $1 appeared"
}
# Starts a program and sets pid and window.
start_program() { # class, program...
    local class=$1
    shift
    "$@" >/dev/null 2>&1 &
    pid=$!
    window_of_class "$class"
}
close_velbor() {
    wmctrl -ic "$(printf '0x%x' "$window")"
    timeout 20 tail --pid="$pid" -f /dev/null || fail "velbor did not close"
    wait "$pid" || true
}
# The window whose title is given, once it shows. (The setup's pages add a space to it.)
window_titled() { find_window 60 --name "^$1 *\$"; }
title_of() { xdotool getwindowname "$1" | sed 's/ *$//'; }
press() { # window, key: to the window, then time for the page that follows
    xdotool windowactivate --sync "$1" key --clearmodifiers "$2"
    sleep 2
}

echo "-- /CurrentUser /S /D=<a folder with a space>, and uninstalling while velbor runs"
folder='C:\My Apps\velbor'
run_line "$setup_line /CurrentUser /S /D=$folder" || fail "the setup exited with $?"
"$wineserver" -w
check_installed CurrentUser "$folder"
start_program velbor.exe wine_run "$folder\\velbor.exe"
status=0
quiet_uninstall CurrentUser || status=$?
[ "$status" != 0 ] || fail "the silent uninstall while velbor runs exited with 0"
echo "ok: the silent uninstall while velbor runs exited with $status"
check_installed CurrentUser "$folder"
close_velbor
quiet_uninstall CurrentUser || fail "the silent uninstall exited with $?"
# The uninstaller leaves its own file to a copy of itself that waits for it to end.
"$wineserver" -w
check_removed CurrentUser "$folder"

echo "-- /CurrentUser /S, then /AllUsers /S: the second removes the first"
run_line "$setup_line /CurrentUser /S" || fail "the setup exited with $?"
"$wineserver" -w
check_installed CurrentUser "$per_user_folder"
run_line "$setup_line /AllUsers /S" || fail "the setup exited with $?"
"$wineserver" -w
check_removed CurrentUser "$per_user_folder"
folder='C:\Program Files\velbor'
check_installed AllUsers "$folder"
# The installed program, driven as the Wine end-to-end test drives the built one, on a
# display of its own: the Wine server of this one has to end first.
"$wineserver" -w
bash "$root/tests/win32/e2e_wine_test.sh" "$root/tools/wine-run.sh" "$(unix_path "$folder")/velbor.exe"
quiet_uninstall AllUsers || fail "the silent uninstall exited with $?"
"$wineserver" -w
check_removed AllUsers "$folder"

echo "-- the pages in English: Escape asks before quitting"
LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 wine_run "$setup64" >/dev/null 2>&1 &
setup_pid=$!
page=$(window_titled "velbor $version Setup") || fail "no window titled 'velbor $version Setup'"
check "English setup's title" "$(title_of "$page")" "velbor $version Setup"
press "$page" Escape
[ "$(shown_windows --name "^velbor $version Setup *\$" | wc -l)" = 2 ] ||
    fail "Escape did not ask before quitting"
echo "ok: Escape asks before quitting"
xdotool key --clearmodifiers Return
timeout 20 tail --pid="$setup_pid" -f /dev/null || fail "the setup did not quit on Yes"
[ ! -e "$drive_c/Program Files/velbor" ] || fail "the setup quit, but installed"
echo "ok: Yes quits, nothing installed"

echo "-- the pages under a Russian locale, /D=<a folder>; velbor run from the last page"
folder='C:\Interactive\velbor'
(LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 run_line "$setup_line /D=$folder" >/dev/null 2>&1) &
page=$(window_titled "Установка velbor $version") || fail "no window titled in Russian"
check "Russian setup's title" "$(title_of "$page")" "Установка velbor $version"
press "$page" Return # the licence: I agree
press "$page" Return # the mode: for all users, Next
press "$page" Return # the folder: /D='s, Install
for _ in $(seq 30); do
    [ -e "$(unix_path "$folder")/uninstall.exe" ] && break
    sleep 1
done
sleep 2
press "$page" Return # the last page: Run velbor, Finish
window_of_class velbor.exe
check_installed AllUsers "$folder"
echo "ok: velbor started from the setup's last page"
echo "-- uninstalling with its pages while velbor runs: asks to close it"
(LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 \
    run_line "$(reg_value "HKLM\\$uninstall_key" UninstallString)" >/dev/null 2>&1) &
question=$(window_titled "Удаление velbor $version") || fail "the uninstaller did not ask"
press "$question" Return # OK: close velbor
status=0
shown_windows --class velbor.exe >/dev/null || status=$?
[ "$status" = 1 ] || fail "velbor was not closed"
echo "ok: the uninstaller asked, and closed velbor"
page=$(window_titled "Удаление velbor $version") || fail "no uninstall page"
press "$page" Return # Uninstall
# Close, once it is done.
for _ in $(seq 30); do
    shown_windows --name "^Удаление velbor $version *\$" >/dev/null || break
    xdotool windowactivate --sync "$page" key --clearmodifiers Return 2>/dev/null || true
    sleep 1
done
timeout 60 "$wineserver" -w || fail "the uninstaller did not end"
check_removed AllUsers "$folder"
echo "   (the x86-64 setup under wine64: $(($(date +%s) - wine_started)) s)"
