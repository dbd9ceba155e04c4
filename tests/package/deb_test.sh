#!/usr/bin/env bash
# Installs the Debian package on this machine as a user would (apt-get install ./…deb),
# checks what it put in place and the program it installed, on a private X server, and
# removes it with apt-get remove --purge. The machine is left as found: velbor is not
# installed after, and the packages apt brought in for it are removed again.
# Usage: tests/package/deb_test.sh <velbor_….deb>   (as root, or with sudo)
set -euo pipefail
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/require_tools.sh
source "$here/../require_tools.sh"
require_tools apt-get dpkg-query readelf desktop-file-validate appstreamcli xvfb-run Xvfb \
    xauth openbox xdotool xwininfo xprop xclip wmctrl import convert python3

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive

fail() {
    echo "FAIL: $*"
    exit 1
}
installed_packages() {
    dpkg-query -W -f='${binary:Package} ${db:Status-Abbrev}\n' | awk '$2 == "ii" { print $1 }' | sort
}

if dpkg-query -W -f='${db:Status-Abbrev}' velbor 2>/dev/null | grep -q '^.i'; then
    fail "velbor is installed on this machine already, and this test would replace it:" \
        "remove it first (apt-get remove --purge velbor)"
fi
scratch=$(mktemp -d)
installed_packages >"$scratch/before"
# Which of the package's paths the machine has already: those stay, the others must go.
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | grep -v '^$' |
    while read -r path; do
        [ -e "$path" ] || echo "$path"
    done >"$scratch/new_paths"

# Removes velbor and whatever apt installed with it, whether or not the test got through.
restore() {
    local added
    $sudo dpkg --purge velbor >/dev/null 2>&1 || true
    added=$(installed_packages | comm -13 "$scratch/before" - | tr '\n' ' ')
    if [ -n "$added" ]; then
        # shellcheck disable=SC2086
        $sudo apt-get remove --purge -y -qq $added >/dev/null || true
    fi
    rm -rf "$scratch"
}
trap restore EXIT

echo "== apt-get install $deb"
$sudo apt-get install -y -qq "$deb" >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; fail "apt-get install"; }
dpkg-query -W -f='${db:Status-Abbrev}' velbor | grep -q '^ii' || fail "velbor is not installed"
added=$(installed_packages | comm -13 "$scratch/before" - | grep -vx velbor | tr '\n' ' ' || true)
echo "ok: installed, with ${added:-no other package}"

program=/usr/bin/velbor
entry=/usr/share/applications/org.example.velbor.desktop
[ -x "$program" ] || fail "no $program"
if readelf -d "$program" | grep -E 'R(UN)?PATH'; then
    fail "$program keeps a library search path"
fi
readelf -S "$program" | grep -q '\.symtab' && fail "$program is not stripped"
echo "ok: $program is stripped and has no library search path"
desktop-file-validate "$entry" || fail "the installed desktop entry does not validate"
appstreamcli validate --no-net /usr/share/metainfo/org.example.velbor.metainfo.xml ||
    fail "the installed AppStream metadata does not validate"
for size in 16 22 24 32 48 64 128 256; do
    [ -f "/usr/share/icons/hicolor/${size}x${size}/apps/org.example.velbor.png" ] ||
        fail "no ${size}x${size} icon"
done
for doc in copyright changelog.Debian.gz; do
    [ -f "/usr/share/doc/velbor/$doc" ] || fail "no /usr/share/doc/velbor/$doc"
done
echo "ok: desktop entry, metadata, icons and documents in place"

wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"
echo "== the installed program on a private X server"
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$here/installed_session.sh" "$program" "$wm_class"

echo "== apt-get remove --purge velbor"
$sudo apt-get remove --purge -y -qq velbor >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; fail "apt-get remove"; }
dpkg-query -W -f='${db:Status-Abbrev}' velbor 2>/dev/null | grep -q '^.i' && fail "velbor is still installed"
left=$(while read -r path; do [ ! -e "$path" ] || echo "$path"; done <"$scratch/new_paths")
[ -z "$left" ] || fail "left behind: $left"
echo "ok: removed, no file of the package left behind"
