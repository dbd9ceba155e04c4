#!/usr/bin/env bash
# Installs a Debian package as a new user would, on a minimal system of its release made by
# debootstrap (a fresh copy of the base tools/package-deb.sh keeps): apt install ./…deb from
# the registry, then checks what it put in place (hardening-check on the program among
# them), that fontconfig gives Liberation Sans for the fonts the window asks for, and the
# installed program on a private X server (2000! exactly, the panel's caption whole); then
# purge and autoremove must leave the system with the packages it had before. Before that,
# that every package tools/install-deps.sh names can be installed in this release.
# Usage: tests/package/deb_chroot_test.sh <velbor_….deb> <release> [cache folder]
#   (as root, or with sudo; the cache folder defaults to $VELBOR_DEBIAN_CACHE or
#   /var/cache/velbor-debian)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$0" "$@"
fi
deb=$(realpath "$1")
release=$2
chroot_cache=$(realpath -m "${3:-${VELBOR_DEBIAN_CACHE:-/var/cache/velbor-debian}}")
# shellcheck source=tests/require_tools.sh
source "$here/../require_tools.sh"
require_tools debootstrap hardening-check readelf objdump fc-match desktop-file-validate appstreamcli \
    xvfb-run Xvfb xauth openbox xdotool xwininfo xprop xclip wmctrl import convert python3
# shellcheck source=tools/debian-chroot.sh
source "$root/tools/debian-chroot.sh"
# shellcheck source=tests/hardening.sh
source "$here/../hardening.sh"

fail() {
    echo "FAIL: $*"
    exit 1
}
dir=$chroot_cache/$release-install
# Before the cleanup is set: a run that waits must not remove the chroot of the one it waits for.
chroot_lock_cache
cleanup() {
    chroot_umount_under
    chroot_remove "$dir"
}
trap cleanup EXIT
installed_packages() {
    in_chroot "$dir" dpkg-query -W -f='${binary:Package} ${db:Status-Abbrev}\n' |
        awk '$2 == "ii" { print $1 }' | sort
}

took() { # what: the seconds since the last step
    echo "   ($1: $((SECONDS - step_start)) s)"
    step_start=$SECONDS
}
step_start=$SECONDS
base=$(chroot_base "$release")
chroot_unpack "$base" "$dir" "$release"
in_chroot "$dir" apt-get update -qq
installed_packages >"$dir/tmp/before"

# Every package tools/install-deps.sh names exists in this release, and apt can install
# them all together (simulated: the Windows cross tools and Wine are heavy).
cp "$root/tools/install-deps.sh" "$dir/tmp/"
names=$(in_chroot "$dir" bash /tmp/install-deps.sh --names | tr '\n' ' ')
# shellcheck disable=SC2086
in_chroot "$dir" apt-get install -s -qq --no-install-recommends $names >"$dir/tmp/apt.log" 2>&1 ||
    { grep '^E:' "$dir/tmp/apt.log"; fail "tools/install-deps.sh names what $release cannot install"; }
echo "ok: apt can install all $(wc -w <<<"$names") packages tools/install-deps.sh names"
took "the system, and tools/install-deps.sh's names simulated"
cp "$deb" "$dir/tmp/"
package=/tmp/$(basename "$deb")

echo "== apt install $package on a minimal Debian ($release)"
in_chroot "$dir" apt-get install -y -qq "$package" >"$dir/tmp/apt.log" 2>&1 ||
    { cat "$dir/tmp/apt.log"; fail "apt install"; }
added=$(installed_packages | comm -13 "$dir/tmp/before" - | grep -vx velbor | wc -l)
echo "ok: installed, with $added other packages"
took "apt install"

program=$dir/usr/bin/velbor
[ -x "$program" ] || fail "no /usr/bin/velbor"
if readelf -d "$program" | grep -E 'R(UN)?PATH'; then
    fail "/usr/bin/velbor keeps a library search path"
fi
readelf -S "$program" | grep -c '\.symtab' >/dev/null && fail "/usr/bin/velbor is not stripped"
echo "ok: /usr/bin/velbor is stripped and has no library search path"
# hardening-check against the release's own dpkg, built with Debian's flags.
judge_hardening "$program" "$dir/usr/bin/dpkg" || fail "hardening of /usr/bin/velbor"
# Built against the release's Qt: from Qt 6.8 on, the digit count is announced to screen
# readers, which takes Qt's announcement event.
qt=$(in_chroot "$dir" dpkg-query -W -f='${Version}' libqt6gui6)
# (grep reads all of objdump's output: with -q it could stop early and fail the pipe)
if objdump -T "$program" | grep -c QAccessibleAnnouncementEvent >/dev/null; then
    announces=yes
else
    announces=no
fi
if dpkg --compare-versions "$qt" ge 6.8; then expected=yes; else expected=no; fi
[ "$announces" = "$expected" ] || fail "announcements: $announces, with Qt $qt"
echo "ok: announcements of the digit count: $announces, with Qt $qt"
entry=$dir/usr/share/applications/org.example.velbor.desktop
desktop-file-validate "$entry" || fail "the installed desktop entry does not validate"
appstreamcli validate --no-net "$dir/usr/share/metainfo/org.example.velbor.metainfo.xml" ||
    fail "the installed AppStream metadata does not validate"
for size in 16 22 24 32 48 64 128 256; do
    [ -f "$dir/usr/share/icons/hicolor/${size}x${size}/apps/org.example.velbor.png" ] ||
        fail "no ${size}x${size} icon"
done
for doc in copyright changelog.Debian.gz; do
    [ -f "$dir/usr/share/doc/velbor/$doc" ] || fail "no /usr/share/doc/velbor/$doc"
done
echo "ok: desktop entry, metadata, icons and documents in place"

# The window asks for Liberation Sans, then DejaVu Sans; the system's own fontconfig
# configuration and fonts decide.
font=$(FONTCONFIG_SYSROOT=$dir fc-match -f '%{family[0]}' 'Liberation Sans,DejaVu Sans')
[ "$font" = "Liberation Sans" ] || fail "fontconfig gives '$font' for the window's font"
echo "ok: fontconfig gives Liberation Sans"

wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"
# The program runs inside the system and shows its window on the test's X server, which it
# reaches through the abstract socket (the same network namespace) and a copy of its cookie.
cat >"$dir/tmp/velbor-in-chroot" <<EOF
#!/bin/sh
cp "\$XAUTHORITY" "$dir/tmp/Xauthority"
mkdir -p -m 700 "$dir/tmp/runtime"
exec chroot "$dir" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 \\
    DISPLAY="\$DISPLAY" XAUTHORITY=/tmp/Xauthority XDG_RUNTIME_DIR=/tmp/runtime \\
    QT_QPA_PLATFORM=xcb /usr/bin/velbor
EOF
chmod 755 "$dir/tmp/velbor-in-chroot"
took "the installed files checked"
echo "== the installed program on a private X server"
xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash "$here/installed_session.sh" "$dir/tmp/velbor-in-chroot" "$wm_class"
took "the installed program"

echo "== apt purge velbor && apt autoremove --purge"
in_chroot "$dir" apt-get purge -y -qq velbor >"$dir/tmp/apt.log" 2>&1 &&
    in_chroot "$dir" apt-get autoremove --purge -y -qq >>"$dir/tmp/apt.log" 2>&1 ||
    { cat "$dir/tmp/apt.log"; fail "apt purge and autoremove"; }
installed_packages | comm -13 "$dir/tmp/before" - >"$dir/tmp/left"
# apt keeps what it protects on its own (Debian 13: systemd, which comes with Qt's needs,
# is important and its init protected) and what those need, recommend or suggest (apt's
# autoremove keeps suggestions too); anything else left is velbor's.
dpkg-query --admindir="$dir/var/lib/dpkg" -W \
    -f='${db:Status-Abbrev}\t${Package}\t${Priority}\t${Protected}\t${Provides}\t${Pre-Depends}, ${Depends}, ${Recommends}, ${Suggests}\n' |
    awk -F '\t' '$1 == "ii " { print }' >"$dir/tmp/fields"
left=$(python3 - "$dir/tmp/before" "$dir/tmp/left" "$dir/tmp/fields" <<'PYTHON'
import re, sys
name = lambda p: p.split(":")[0]
before = {name(p) for p in open(sys.argv[1]).read().split()}
left = {name(p) for p in open(sys.argv[2]).read().split()}
needs, providers, roots = {}, {}, set(before)
for line in open(sys.argv[3]):
    _, package, priority, protected, provides, relations = line.rstrip("\n").split("\t")
    needs[package] = re.findall(r"(?:^|[,|])\s*([a-z0-9][a-z0-9+.-]+)", relations)
    for virtual in re.findall(r"(?:^|,)\s*([a-z0-9][a-z0-9+.-]+)", provides):
        providers.setdefault(virtual, set()).add(package)
    if package in left and (protected == "yes" or priority in ("required", "important")):
        roots.add(package)
kept, todo = set(), list(roots)
while todo:
    package = todo.pop()
    if package in kept:
        continue
    kept.add(package)
    for need in needs.get(package, []):
        todo.extend({need} | providers.get(need, set()))
print(" ".join(sorted(left - kept)))
PYTHON
)
[ -z "$left" ] || fail "left installed: $left"
echo "ok: purge and autoremove leave no package velbor brought ($(wc -w <"$dir/tmp/left") kept by apt's own rules)"
took "purge and autoremove"
