#!/usr/bin/env bash
# The Windows program and a screen reader's side of it, the probe, as a UI Automation
# client under Wine 10, the wine of Debian 13, in a chroot: Debian 12's Wine 8 passes no UI
# Automation event between processes (its test, live_region_heard_from_another_process,
# has the probe hook the accessibility layer's events alone). As root.
#   tests/win32/screen_reader_on_wine10.sh <x86-64 build dir> [cache folder]
# The build dir holds src/app/velbor.exe and tests/win32/screen_reader_probe.exe. The cache
# folder (default $VELBOR_DEBIAN_CACHE or /var/cache/velbor-debian, the packaging tests')
# keeps the trixie base tools/debian-chroot.sh makes, and beside it, made once from that
# base, a system with Wine 10 installed and a Wine prefix made, so that a later run only
# unpacks it (about 15 s).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$0" "$@"
fi
build=$(realpath "$1")
chroot_cache=$(realpath -m "${2:-${VELBOR_DEBIAN_CACHE:-/var/cache/velbor-debian}}")
# shellcheck source=tools/debian-chroot.sh
source "$root/tools/debian-chroot.sh"
for file in src/app/velbor.exe tests/win32/screen_reader_probe.exe; do
    [ -f "$build/$file" ] || { echo "FAIL: no $file in $build" >&2; exit 1; }
done

start=$SECONDS
dir=$chroot_cache/trixie-wine10
# Wine's server, which outlives the programs a few seconds, holds files of the prefix.
cleanup() {
    if [ -x "$dir/usr/lib/wine/wineserver" ]; then
        in_wine /usr/lib/wine/wineserver -k 2>/dev/null || true
    fi
    chroot_remove "$dir"
}
trap cleanup EXIT
# What Wine and Xvfb need of a running system, besides what chroot_unpack mounts.
mount_runtime() {
    chroot_mount -t sysfs sysfs "$dir/sys"
    chroot_mount -t tmpfs tmpfs "$dir/dev/shm"
    chroot_mount -t tmpfs tmpfs "$dir/run"
}
in_wine() { # command...
    in_chroot "$dir" env CI=true WINEPREFIX=/root/wine-prefix "$@"
}
mkdir -p "$chroot_cache"
tarball=$chroot_cache/trixie-wine10.tar
if [ ! -f "$tarball" ]; then
    chroot_unpack "$(chroot_base trixie)" "$dir" trixie
    mount_runtime
    in_chroot "$dir" apt-get update -qq
    in_chroot "$dir" apt-get install -y -qq --no-install-recommends wine64 xvfb xauth \
        >"$chroot_cache/trixie-wine10.log" 2>&1 ||
        { tail -n 20 "$chroot_cache/trixie-wine10.log" >&2; exit 1; }
    mkdir -p "$dir/root/probe/tools" "$dir/root/probe/tests/win32"
    cp "$root/tools/wine-run.sh" "$dir/root/probe/tools/"
    in_wine bash /root/probe/tools/wine-run.sh --start /root/wine-prefix
    in_wine bash /root/probe/tools/wine-run.sh --stop /root/wine-prefix
    chroot_umount_under "$dir"
    rm -rf "$dir/root/probe" "$dir/var/lib/apt/lists"/* "$dir/var/cache/apt"/*.bin
    tar -C "$dir" -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
    chroot_remove "$dir"
    echo "made $tarball in $((SECONDS - start)) s"
fi
chroot_unpack "$tarball" "$dir" trixie
mount_runtime
probe=$dir/root/probe
mkdir -p "$probe/tools" "$probe/tests/win32"
cp "$root/tools/wine-run.sh" "$probe/tools/"
cp "$root/tests/require_tools.sh" "$probe/tests/"
cp "$here/on_display.sh" "$probe/tests/win32/"
cp "$build/src/app/velbor.exe" "$build/tests/win32/screen_reader_probe.exe" "$probe/"
echo "== under $(in_chroot "$dir" /usr/lib/wine/wine64 --version) (ready in $((SECONDS - start)) s)"
status=0
in_wine bash -c 'cd /root/probe && bash tests/win32/on_display.sh bash tools/wine-run.sh \
    screen_reader_probe.exe velbor.exe --ui-automation' || status=$?
echo "screen reader under Wine 10: exit $status after $((SECONDS - start)) s"
exit "$status"
