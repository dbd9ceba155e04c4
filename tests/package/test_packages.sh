#!/usr/bin/env bash
# Tests each artefact tools/package.sh put in dist/ by installing it: the Debian package on
# this machine (tests/package/deb_test.sh), the Windows setup programs under wine64
# (tests/package/windows_setup_test.sh).
# Usage: tests/package/test_packages.sh [build-dir-prefix]   (as given to tools/package.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
prefix=${1:-$root/build}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$prefix/CMakeCache.txt")
[ -n "$version" ] || { echo "FAIL: no project version in $prefix" >&2; exit 1; }
shopt -s nullglob
debs=("$root/dist/velbor_${version}"-*_amd64.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL: not one Debian package of $version in dist/" >&2; exit 1; }

now() { date +%s; }
start=$(now)
echo "=== Debian package: ${debs[0]}"
bash "$root/tests/package/deb_test.sh" "${debs[0]}"
deb_time=$(($(now) - start))
start=$(now)
echo "=== Windows setup programs and zips"
# The Wine prefix the x86-64 tests made, copied, spares the making of one; the native
# build's table generator spares the rebuild one of its own.
bash "$root/tests/package/windows_setup_test.sh" "$root/dist" "$version" \
    "$prefix-windows-x86_64/wine-prefix" "$prefix"
echo "packages: Debian package tested in $deb_time s, Windows ones in $(($(now) - start)) s"
