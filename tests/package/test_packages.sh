#!/usr/bin/env bash
# Tests each artefact tools/package.sh put in dist/ by installing it: each Debian package on
# a minimal system of its release (tests/package/deb_chroot_test.sh), the Windows setup
# programs under wine64 (tests/package/windows_setup_test.sh); and, on the Debian 13 system,
# the Windows program to a screen reader (tests/win32/screen_reader_on_wine10.sh).
# Usage: tests/package/test_packages.sh [build-dir-prefix]   (as given to tools/package.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
prefix=${1:-$root/build}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$prefix/CMakeCache.txt")
[ -n "$version" ] || { echo "FAIL: no project version in $prefix" >&2; exit 1; }
shopt -s nullglob
now() { date +%s; }
start=$(now)
for entry in "bookworm 12" "trixie 13"; do
    read -r release number <<<"$entry"
    debs=("$root/dist/velbor_${version}"-*"~deb${number}u1_amd64.deb")
    [ ${#debs[@]} -eq 1 ] || { echo "FAIL: not one Debian $number package of $version in dist/" >&2; exit 1; }
    deb=${debs[0]}
    echo "=== Debian $number package: $deb"
    bash "$root/tests/package/deb_chroot_test.sh" "$deb" "$release" "${VELBOR_DEBIAN_CACHE:-/var/cache/velbor-debian}"
done
deb_time=$(($(now) - start))
# Debian 13's Wine 10 passes UI Automation events between processes, which the tests under
# Debian 12's Wine 8 cannot see: a screen reader's side of the x86-64 build tools/windows.sh
# made, in a chroot from the same base.
start=$(now)
echo "=== The Windows program to a UI Automation client, under Debian 13's Wine 10"
bash "$root/tests/win32/screen_reader_on_wine10.sh" "$prefix-windows-x86_64" \
    "${VELBOR_DEBIAN_CACHE:-/var/cache/velbor-debian}"
automation_time=$(($(now) - start))
start=$(now)
echo "=== Windows setup programs and zips"
# The Wine prefix the x86-64 tests made, copied, spares the making of one; the native
# build's table generator spares the rebuild one of its own.
bash "$root/tests/package/windows_setup_test.sh" "$root/dist" "$version" \
    "$prefix-windows-x86_64/wine-prefix" "$prefix"
echo "packages: Debian packages tested in $deb_time s, the Windows program to UI Automation" \
    "under Wine 10 in $automation_time s, Windows packages in $(($(now) - start)) s"
