#!/usr/bin/env bash
# Builds what a user installs into dist/: the Debian 12 and 13 packages (amd64, by
# tools/package-deb.sh), and for Windows (x86_64 and i686) the setup program and the
# portable zip; then dist/SHA256SUMS.
# Usage: tools/package.sh [build-dir-prefix]
#   (default build: the native program from build, the Windows ones from
#   build-windows-x86_64 and build-windows-i686, the directories the test command and
#   tools/windows.sh use; a missing one is configured without tests. In each only the
#   program is built.)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=${1:-$root/build}
native=$prefix
dist=$root/dist
resources=$root/resources

generator=()
if command -v ninja >/dev/null; then
    generator=(-G Ninja)
fi
cached() { # build dir, variable
    sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"
}
# Configures a build dir that is not one yet, and builds its program.
build_program() { # dir, cmake options...
    local dir=$1
    shift
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$dir" "${generator[@]}" -DVELBOR_BUILD_TESTS=OFF \
            -DVELBOR_BUILD_BENCH=OFF "$@"
    fi
    case $(cached "$dir" CMAKE_BUILD_TYPE) in
    Release | MinSizeRel | RelWithDebInfo) ;;
    *) echo "FAIL: $dir is a $(cached "$dir" CMAKE_BUILD_TYPE) build, not a release" >&2; exit 1 ;;
    esac
    cmake --build "$dir" --target velbor -j 2
}

echo "== native program ($native)"
build_program "$native"
version=$(cached "$native" CMAKE_PROJECT_VERSION)
[ -n "$version" ] || { echo "FAIL: no project version in $native" >&2; exit 1; }
mkdir -p "$dist"
rm -f "$dist"/velbor[_-]* "$dist/SHA256SUMS"

echo "== Debian packages"
start=$SECONDS
bash "$root/tools/package-deb.sh" "$prefix"
echo "   (Debian packages: $((SECONDS - start)) s)"

# The Windows setups and zips (tools/package-windows.sh), built from the same tables.
start=$SECONDS
VELBOR_HOST_MAKE_TABLES=$native/tools/make_tables/make_tables \
    bash "$root/tools/package-windows.sh" "$prefix" "$dist" "$version"
echo "   (Windows setups and zips: $((SECONDS - start)) s)"

(cd "$dist" && sha256sum velbor[_-]* >SHA256SUMS)
echo "== dist"
(cd "$dist" && ls -l velbor[_-]* SHA256SUMS)
