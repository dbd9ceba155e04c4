#!/usr/bin/env bash
# Runs one of the README's two commands (the block under "Build from source": `run`, the
# first line, or `test`, the second) as a newcomer would on a fresh minimal Debian system of
# the given release, in a chroot, from a clone of this tree's last commit; as root. The base
# system comes from the cache tools/package-deb.sh keeps (debootstrap on first use). For
# `run` the program is started without a screen (Qt's offscreen platform) and must still be
# running after 20 seconds. For `test` the chroot gets a copy of the cache, so that the
# packaging steps inside it build their own chroots from the same bases. The command runs
# with the caller's LANG, and with no locale at all where that is unset, as on a bare system.
# Usage: sudo tools/try-on-debian.sh bookworm|trixie run|test [folder (default /var/tmp/velbor-try-<release>)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
release=${1:?release: bookworm or trixie}
what=${2:?run or test}
dir=${3:-/var/tmp/velbor-try-$release}
[ "$(id -u)" = 0 ] || {
    echo "try-on-debian.sh: run as root (chroot)" >&2
    exit 2
}
chroot_cache=${VELBOR_DEBIAN_CACHE:-/var/cache/velbor-debian}
# shellcheck source=tools/debian-chroot.sh
source "$root/tools/debian-chroot.sh"

case $what in
run) line=1 ;;
test) line=2 ;;
*)
    echo "try-on-debian.sh: run or test, not '$what'" >&2
    exit 2
    ;;
esac
# The README's command itself, so that what is tried is what a newcomer reads.
command=$(awk '/^## Build from source/ { block = 1 } block && /^```sh/ { inside = 1; next }
    inside && /^```/ { exit } inside { print }' "$root/README.md" | sed -n "${line}p")
[ -n "$command" ] || {
    echo "try-on-debian.sh: no command $line in the README's Build from source block" >&2
    exit 1
}
if [ "$what" = run ]; then
    # The program's start, the last step, without a screen: it must stay up.
    program=${command##*&& }
    command="${command% && *} && { QT_QPA_PLATFORM=offscreen timeout 20 $program; test \$? = 124; }"
fi

trap 'chroot_remove "$dir"' EXIT
# The cache is held while its base is read (and made) and copied, not while the commands run.
chroot_lock_cache
chroot_unpack "$(chroot_base "$release")" "$dir" "$release"
# What a desktop session has and a bare chroot lacks: X servers and the tests' Wine need
# shared memory and /sys, speech-dispatcher and the buses a /run.
chroot_mount -t sysfs sysfs "$dir/sys"
chroot_mount -t tmpfs tmpfs "$dir/dev/shm"
chroot_mount -t tmpfs tmpfs "$dir/run"
git clone -q "$root" "$dir/root/velbor"
if [ "$what" = test ]; then
    mkdir -p "$dir/var/cache/velbor-debian"
    cp -a "$chroot_cache/." "$dir/var/cache/velbor-debian/"
fi
chroot_own_archives "$dir"
chroot_unlock_cache
echo "== $release, LANG ${LANG:-unset}: $command"
start=$SECONDS
status=0
chroot "$dir" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root ${LANG:+LANG="$LANG"} CI=true bash -c "cd /root/velbor && $command" || status=$?
echo "== $release: exit $status after $((SECONDS - start)) s"
exit "$status"
